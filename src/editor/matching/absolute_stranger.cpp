#include "editor/matching/absolute_stranger.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <stdexcept>

#include "editor/matching/matching.h"

namespace murvel {
namespace {

// Backtracks over the cells in reading order and tries the groups of each in ascending order.
//
// Renumbering the groups of a period or swapping two periods gives the same matching again, and the first of
// these variants in reading order opens its groups in ascending order and has ascending rows. Only such
// tables are tried, which saves most of the work and does not change what is found.
class StrangerSearch {
public:
    StrangerSearch(int periods, int subjects, const std::vector<int>& typeCounts, int groupCount)
        : m_subjects(subjects),
          m_groupCount(groupCount),
          m_typeCounts(typeCounts),
          m_cells(Index(periods, 0)),
          m_members(static_cast<std::size_t>(periods) * groupCount),
          m_haveMet(Index(subjects, 0), false) {
        for (std::size_t type = 0; type < typeCounts.size(); ++type) {
            m_typeOf.insert(m_typeOf.end(), static_cast<std::size_t>(groupCount) * typeCounts[type], type);
        }
    }

    // Searches until all its periods are matched, keeping the deepest matching in `result`. False when it
    // was stopped.
    bool Run(const SearchControl& control, StrangerSearchResult& result) {
        int period = 0;
        int subject = 0;
        while (Index(period, subject) < m_cells.size()) {
            if (control.stop.stop_requested()) {
                return false;
            }
            if (!MoveToNextGroup(period, subject)) {
                if (subject == 0 && period <= 1) {
                    break;  // All first periods are alike but for the subjects' numbers.
                }
                period -= subject == 0 ? 1 : 0;
                subject = (subject == 0 ? m_subjects : subject) - 1;
            } else if (++subject == m_subjects) {
                subject = 0;
                if (++period > result.matchedPeriods) {
                    Record(period, control, result);
                }
            }
        }
        return true;
    }

private:
    struct Cell {
        int group = 0;                 // 0 while the subject has none.
        int highestGroup = 0;          // Of its period, up to and including this cell.
        bool repeatsRowAbove = false;  // Its period equals the one before, up to and including this cell.
    };

    std::size_t Index(int row, int subject) const {
        return static_cast<std::size_t>(row) * m_subjects + subject;
    }

    std::vector<int>& Members(int period, int group) {
        return m_members[static_cast<std::size_t>(period) * m_groupCount + group - 1];
    }

    // Moves the subject to the next higher group that takes it. False, leaving it in none, if there is none.
    bool MoveToNextGroup(int period, int subject) {
        Cell& cell = m_cells[Index(period, subject)];
        const Cell left = subject > 0 ? m_cells[Index(period, subject - 1)] : Cell{0, 0, period > 0};
        const int lowest = left.repeatsRowAbove ? m_cells[Index(period - 1, subject)].group : 1;
        const int highest = std::min(m_groupCount, left.highestGroup + 1);
        if (cell.group != 0) {
            Leave(Members(period, cell.group));
        }
        for (int group = std::max(lowest, cell.group + 1); group <= highest; ++group) {
            if (Accepts(Members(period, group), subject)) {
                Join(Members(period, group), subject);
                cell = {group, std::max(left.highestGroup, group), left.repeatsRowAbove && group == lowest};
                return true;
            }
        }
        cell = {};
        return false;
    }

    bool Accepts(const std::vector<int>& members, int subject) const {
        int freePlaces = m_typeCounts[m_typeOf[subject]];
        for (const int member : members) {
            if (m_haveMet[Index(subject, member)]) {
                return false;
            }
            freePlaces -= m_typeOf[member] == m_typeOf[subject] ? 1 : 0;
        }
        return freePlaces > 0;
    }

    void Join(std::vector<int>& members, int subject) {
        SetMet(members, subject, true);
        members.push_back(subject);
    }

    // Takes out the subject that joined last.
    void Leave(std::vector<int>& members) {
        const int subject = members.back();
        members.pop_back();
        SetMet(members, subject, false);
    }

    void SetMet(const std::vector<int>& members, int subject, bool met) {
        for (const int member : members) {
            m_haveMet[Index(subject, member)] = met;
        }
    }

    void Record(int matchedPeriods, const SearchControl& control, StrangerSearchResult& result) const {
        result.matchedPeriods = matchedPeriods;
        for (int period = 0; period < matchedPeriods; ++period) {
            for (int subject = 0; subject < m_subjects; ++subject) {
                result.groups.SetCell(period, subject, m_cells[Index(period, subject)].group);
            }
        }
        if (control.onProgress) {
            control.onProgress(matchedPeriods);
        }
    }

    int m_subjects;
    int m_groupCount;
    std::vector<int> m_typeCounts;
    std::vector<std::size_t> m_typeOf;
    std::vector<Cell> m_cells;
    std::vector<std::vector<int>> m_members;  // By period and group, in the order of joining.
    std::vector<bool> m_haveMet;              // By the higher and the lower subject of a pair.
};

}  // namespace

StrangerSearchResult AbsoluteStrangerMatching(int periods, int subjects, int groups,
                                              const SearchControl& control) {
    if (groups <= 0 || subjects % groups != 0) {
        throw std::invalid_argument("The subjects do not divide into groups of equal size.");
    }
    return AbsoluteTypedStrangerMatching(periods, subjects, {subjects / groups}, control);
}

StrangerSearchResult AbsoluteTypedStrangerMatching(int periods, int subjects,
                                                   const std::vector<int>& typeCounts,
                                                   const SearchControl& control) {
    StrangerSearchResult result;
    const int groupSize = std::reduce(typeCounts.begin(), typeCounts.end());
    if (groupSize <= 1) {
        return result;
    }
    if (std::ranges::min(typeCounts) < 0 || subjects % groupSize != 0) {
        throw std::invalid_argument("The subjects do not divide into groups of these types.");
    }
    const int groupCount = subjects / groupSize;
    // After this many periods a subject has met everybody, or everybody of another type.
    const int possiblePeriods = typeCounts.size() == 1 ? (subjects - 1) / (groupSize - 1) : groupCount;

    result.groups = PartnerMatching(periods, subjects, /*groups=*/1);
    StrangerSearch search(std::min(periods, possiblePeriods), subjects, typeCounts, groupCount);
    if (!search.Run(control, result)) {
        result.outcome = SearchOutcome::Cancelled;
    } else {
        result.outcome = result.matchedPeriods == periods ? SearchOutcome::Complete : SearchOutcome::Partial;
    }
    return result;
}

}  // namespace murvel
