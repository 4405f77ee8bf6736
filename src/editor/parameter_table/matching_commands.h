// The commands of the Matching menu. Each works out the groups of a region of the parameter table and writes
// them all at once, or refuses with a message.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "editor/matching/absolute_stranger.h"
#include "editor/matching/matching.h"
#include "editor/parameter_table/parameter_grid.h"

namespace murvel {

enum class Matching { Partner, AsFirstPeriod, Stranger, AbsoluteStranger, AbsoluteTypedStranger, Transform };

struct Transformation {
    MatchingTransform action = MatchingTransform::None;
    int value = 0;
};

// What the commands need of the window. Cancel gives nothing.
class MatchingDialogs {
public:
    using Search = std::function<StrangerSearchResult(const SearchControl&)>;

    virtual ~MatchingDialogs() = default;

    virtual std::optional<std::vector<int>> AskTypeCounts(int groupSize) = 0;
    virtual std::optional<Transformation> AskTransformation() = 0;
    // Runs the search on another thread while the event loop goes on.
    virtual std::optional<StrangerSearchResult> RunSearch(int periods, const Search& search) = 0;
};

// For the table's window: the selected cells, or all of them without a selection.
void MatchSelection(Matching matching, ParameterGrid& grid, const GridSelection& selection,
                    MatchingDialogs& dialogs);
// For the stage tree.
void MatchWholeTable(Matching matching, ParameterGrid& grid, MatchingDialogs& dialogs);

// Reads counts such as "2+3+5", which must add up to the group size. Shows what is wrong.
std::optional<std::vector<int>> ParseTypeCounts(std::string_view text, int groupSize);

}  // namespace murvel
