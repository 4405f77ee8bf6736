/*
 * Builds and transforms tables of group numbers that need no search. MakeTable fills a new table
 * from a function of period and subject, and the regular matchings and the arithmetic transforms
 * go through it. The random ones draw with RandomInteger, either cell by cell or through
 * RandomPermutation.
 */
#include "editor/matching/matching.h"

#include <numeric>

#include "foundation/app/random.h"
#include "foundation/text/numbers.h"

namespace murvel {
namespace {

// The result is a separate table, so groupOf may read the very table that the caller then
// replaces, as RepeatFirstPeriod does.
template <class GroupOf>
CLong2DArray MakeTable(int periods, int subjects, GroupOf groupOf) {
    CLong2DArray table(periods, subjects);
    for (int period = 0; period < periods; ++period) {
        for (int subject = 0; subject < subjects; ++subject) {
            table.SetCell(period, subject, groupOf(period, subject));
        }
    }
    return table;
}

// The change is calculated in double, so a large sum or product does not overflow an integer
// before ToInteger converts it back.
template <class Change>
void ChangeEachGroup(CLong2DArray& table, Change change) {
    table = MakeTable(table.RowCount(), table.ColumnCount(), [&](int period, int subject) {
        return ToInteger(change(static_cast<double>(table.GetCell(period, subject))));
    });
}

// A subject's whole column moves together. With newColumn {2, 0, 1}, the groups of subject 0 go to
// column 2, in every period.
void ShuffleSubjects(CLong2DArray& table) {
    const std::vector<int> newColumn = RandomPermutation(table.ColumnCount());
    // The copy is needed because writing in place would overwrite columns that are still to be
    // read.
    const CLong2DArray before = table;
    for (int period = 0; period < table.RowCount(); ++period) {
        for (int subject = 0; subject < table.ColumnCount(); ++subject) {
            table.SetCell(period, newColumn[subject], before.GetCell(period, subject));
        }
    }
}

}  // namespace

CLong2DArray PartnerMatching(int periods, int subjects, int groups) {
    // With 6 subjects and 2 groups the size is 3, so subjects 0 to 2 get group 1 and subjects 3 to
    // 5 get group 2. More groups than subjects would make the size 0 and the division below
    // invalid.
    const int groupSize = subjects / groups;
    return MakeTable(periods, subjects, [&](int /*period*/, int subject) { return subject / groupSize + 1; });
}

CLong2DArray StrangerMatching(int periods, int subjects, int groups) {
    constexpr int kFree = 0;
    CLong2DArray table(periods, subjects);
    for (int period = 0; period < periods; ++period) {
        for (int placed = 0; placed < subjects;) {
            // Draws again until it hits a free cell, which relies on a new table being filled with
            // kFree.
            auto& group = table.GetCell(period, RandomInteger(subjects - 1));
            if (group == kFree) {
                // Deals the groups out in turn: 4 subjects and 2 groups give 1, 2, 1, 2 in the
                // order of drawing, hence equal sizes. The counter advances only when a cell was
                // free.
                group = placed++ % groups + 1;
            }
        }
    }
    return table;
}

void RepeatFirstPeriod(CLong2DArray& table) {
    table = MakeTable(table.RowCount(), table.ColumnCount(),
                      [&](int /*period*/, int subject) { return table.GetCell(0, subject); });
}

void TransformMatching(CLong2DArray& table, MatchingTransform action, int value) {
    switch (action) {
    case MatchingTransform::None: break;
    case MatchingTransform::Add: ChangeEachGroup(table, [&](double group) { return group + value; }); break;
    case MatchingTransform::Multiply:
        ChangeEachGroup(table, [&](double group) { return group * value; });
        break;
    case MatchingTransform::Shuffle: ShuffleSubjects(table); break;
    }
}

std::vector<int> RandomPermutation(int count) {
    std::vector<int> remaining(count);
    std::iota(remaining.begin(), remaining.end(), 0);
    std::vector<int> order;
    for (int last = count - 1; last >= 0; --last) {
        // The numbers not yet drawn have the indices 0 to last, so each is equally likely. Erasing
        // the drawn one prevents duplicates.
        const auto drawn = remaining.begin() + RandomInteger(last);
        order.push_back(*drawn);
        remaining.erase(drawn);
    }
    return order;
}

}  // namespace murvel
