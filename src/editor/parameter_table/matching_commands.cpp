/*
 * Runs a matching command on a region of the parameter table. MatchRegion copies the present
 * groups into a Matcher, which picks the algorithm, asks the questions it needs and returns a new
 * table or nothing, and only a returned table is written to the grid. The Matcher never touches
 * the grid, so a refusal or Cancel at any point leaves the groups as they were. The long searches
 * go through MatchingDialogs, which runs them on another thread.
 */
#include "editor/parameter_table/matching_commands.h"

#include <cstdint>
#include <numeric>
#include <utility>

#include "editor/parameter_table/parameter_clips.h"
#include "foundation/app/dialogs.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

// The two menus word these differently.
struct Wording {
    std::string_view indivisible;
    std::string_view fillFirstPeriods;
};

constexpr Wording kSelectionWording{
    "The number of (selected) subjects must be a multiple of the groupsize.",
    "It is not possible to find an perfect stranger matching for that many periods. Do you nevertheless want "
    "to fill in the matching for the first periods?"};
constexpr Wording kWholeTableWording{
    "The number of subjects must be a multiple of the groupsize.",
    "Is is not possible to find an perfect strange matching for that many periods. Do you nevertheless want "
    "to fill in the matching for the first periods?"};

// Makes the new groups of a region from its present ones. Nothing stands for a refusal or for Cancel.
class Matcher {
public:
    // Wording and dialogs are kept by reference, so both must outlive the Matcher.
    Matcher(CLong2DArray present, int groupCount, const Wording& wording, MatchingDialogs& dialogs)
        : m_present(std::move(present)),
          m_periods(m_present.RowCount()),
          m_subjects(m_present.ColumnCount()),
          m_groupCount(groupCount),
          m_wording(wording),
          m_dialogs(dialogs) {}

    std::optional<CLong2DArray> Match(Matching matching) const {
        // The two exceptions derive their result from the present groups and do not use the group
        // count.
        const bool needsEqualGroups = matching != Matching::AsFirstPeriod && matching != Matching::Transform;
        // The test for zero must come first, since the remainder by zero is undefined. 10 subjects
        // in 4 groups leave 2 over and are refused. So are more groups than subjects, which means
        // that the group size is at least 1 further on.
        if (needsEqualGroups && (m_groupCount <= 0 || m_subjects % m_groupCount != 0)) {
            ShowMessage(m_wording.indivisible);
            return std::nullopt;
        }
        switch (matching) {
        case Matching::Partner: return PartnerMatching(m_periods, m_subjects, m_groupCount);
        case Matching::AsFirstPeriod: return AsFirstPeriod();
        case Matching::Stranger: return StrangerMatching(m_periods, m_subjects, m_groupCount);
        case Matching::AbsoluteStranger: return AbsoluteStranger();
        case Matching::AbsoluteTypedStranger: return AbsoluteTypedStranger();
        case Matching::Transform: return Transformed();
        }
        // Reached only by a value outside the enumeration, as each case returns.
        return std::nullopt;
    }

private:
    CLong2DArray AsFirstPeriod() const {
        CLong2DArray groups = m_present;
        RepeatFirstPeriod(groups);
        return groups;
    }

    std::optional<CLong2DArray> Transformed() const {
        const std::optional<Transformation> transformation = m_dialogs.AskTransformation();
        if (!transformation) {
            return std::nullopt;
        }
        CLong2DArray groups = m_present;
        TransformMatching(groups, transformation->action, transformation->value);
        return groups;
    }

    // The search refers to this Matcher, so RunSearch must not return while the search is still
    // running on its thread.
    std::optional<CLong2DArray> AbsoluteStranger() const {
        const auto search = [this](const SearchControl& control) {
            return AbsoluteStrangerMatching(m_periods, m_subjects, m_groupCount, control);
        };
        return Search(search, "WARNING: Your groupsize is 1. No matching is done.");
    }

    std::optional<CLong2DArray> AbsoluteTypedStranger() const {
        // The dialog needs the size of one group, not the number of groups: 12 subjects in 3
        // groups give 4. Match has already refused a group count of zero.
        const std::optional<std::vector<int>> typeCounts = m_dialogs.AskTypeCounts(m_subjects / m_groupCount);
        if (!typeCounts) {
            return std::nullopt;
        }
        // Captures typeCounts by reference. It lives until Search returns, which is long enough as
        // long as RunSearch waits for its thread.
        const auto search = [&](const SearchControl& control) {
            return AbsoluteTypedStrangerMatching(m_periods, m_subjects, *typeCounts, control);
        };
        return Search(search, "You need groups of at least two persons to be able to distinguish types.");
    }

    // Common course of both searches: a warning, the search itself, then a question if the outcome
    // is not complete. Cancel at any of these gives nothing.
    std::optional<CLong2DArray> Search(const MatchingDialogs::Search& search,
                                       std::string_view groupsTooSmall) const {
        if (!AskQuestion("Warning: This operation can take some time.\n\nDo you want to continue ?",
                         "YES, calculate", "NO, cancel")) {
            return std::nullopt;
        }
        std::optional<StrangerSearchResult> result = m_dialogs.RunSearch(m_periods, search);
        if (!result) {
            return std::nullopt;
        }
        if (result->outcome == SearchOutcome::GroupsTooSmall) {
            ShowMessage(groupsTooSmall);
            // The present groups take the place of the result, so filling them in writes back what
            // the region already holds.
            result->groups = m_present;
        }
        if (result->outcome != SearchOutcome::Complete &&
            !AskQuestion(m_wording.fillFirstPeriods, "Yes, fill", "No, keep old matching")) {
            return std::nullopt;
        }
        // The groups are a part of a local object, not a local themselves, so without the move
        // they would be copied.
        return std::move(result->groups);
    }

    // Must stay declared before the two counts: members are initialised in this order, and the
    // counts are read from it.
    CLong2DArray m_present;
    int m_periods;
    int m_subjects;
    int m_groupCount;
    const Wording& m_wording;
    MatchingDialogs& m_dialogs;
};

void MatchRegion(Matching matching, ParameterGrid& grid, const std::optional<GridRange>& region,
                 const Wording& wording, MatchingDialogs& dialogs) {
    // Checked before any dialog appears, so that nobody answers questions or waits for a search in
    // vain. WriteGroups checks again, since the treatment may have moved on in the meantime.
    if (!region || !grid.AdmitsChange(*region)) {
        return;
    }
    // The number of groups is that of the treatment, even for a part of the table: 4 selected
    // subjects and 2 groups give groups of 2.
    const int groupCount = grid.GetDocument().GetTreatment().GetGenParam().numGroups;
    const Matcher matcher(ReadGroups(grid, *region), groupCount, wording, dialogs);
    if (const std::optional<CLong2DArray> groups = matcher.Match(matching)) {
        WriteGroups(grid, *region, *groups);
    }
}

}  // namespace

void MatchSelection(Matching matching, ParameterGrid& grid, const GridSelection& selection,
                    MatchingDialogs& dialogs) {
    MatchRegion(matching, grid, grid.Region(selection), kSelectionWording, dialogs);
}

void MatchWholeTable(Matching matching, ParameterGrid& grid, MatchingDialogs& dialogs) {
    // An empty selection makes Region return the whole body.
    MatchRegion(matching, grid, grid.Region(GridSelection()), kWholeTableWording, dialogs);
}

std::optional<std::vector<int>> ParseTypeCounts(std::string_view text, int groupSize) {
    std::vector<int> counts;
    // Blank text skips the parsing and leaves no counts. Their sum is 0, so it is refused below
    // for a positive group size.
    if (!Trim(text).empty()) {
        for (const std::string_view part : Split(text, '+')) {
            const std::optional<int> count = ParseLeadingInteger(part);
            // Without the test for negative counts, "5+-1" could pass for a group size of 4. Zero
            // is accepted, so "0+4" is valid there.
            if (!count || *count < 0) {
                ShowMessage("Syntax error");
                return std::nullopt;
            }
            counts.push_back(*count);
        }
    }
    // The type of the start value is the type of the sum. With a plain 0, two counts of 2000000000
    // would overflow.
    if (std::accumulate(counts.begin(), counts.end(), std::int64_t{0}) != groupSize) {
        ShowMessage("The sum must be equal to the groupsize.");
        return std::nullopt;
    }
    return counts;
}

}  // namespace murvel
