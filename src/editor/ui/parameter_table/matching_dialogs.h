// The modal dialogs of the matching commands: group types, transformation, and the progress of a search.
#pragma once

#include "editor/parameter_table/matching_commands.h"

namespace murvel {

class QtMatchingDialogs final : public MatchingDialogs {
public:
    std::optional<std::vector<int>> AskTypeCounts(int groupSize) override;
    std::optional<Transformation> AskTransformation() override;
    std::optional<StrangerSearchResult> RunSearch(int periods, const Search& search) override;
};

}  // namespace murvel
