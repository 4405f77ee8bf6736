#include "calc/changes/change_collector.h"

#include <bit>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/calc/support/table_notation.h"

namespace murvel::test {
namespace {

using testing::ElementsAreArray;

// "+3" notes record 3 added, "~3" changed and "*3" every record below 3 changed.
QIVDBChangeInfo Note(const std::vector<std::string>& notes) {
    QIVDBChangeInfo changes("t");
    for (const std::string& note : notes) {
        const int record = std::stoi(note.substr(1));
        switch (note[0]) {
        case '+': changes.NoteAdded(record); break;
        case '~': changes.NoteChanged(record); break;
        default: changes.NoteAllChanged(record); break;
        }
    }
    return changes;
}

TEST(ChangeCollectorTest, ListsAscendAndAreDisjointWhateverTheOrderOfNoting) {
    struct Case {
        std::vector<std::string> notes;
        std::vector<int> added;
        std::vector<int> changed;
    };
    const std::vector<Case> cases = {
        {{"~1", "~3", "~3", "~7"}, {}, {1, 3, 7}},
        {{"~7", "~3", "~5", "~3", "~1", "~7"}, {}, {1, 3, 5, 7}},
        {{"~2", "+2", "~2", "+1", "~1"}, {1, 2}, {}},
        {{"+4", "+0", "~2", "*4", "+3"}, {0, 3, 4}, {1, 2}},
        {{"~9", "*3", "~1", "+2"}, {2}, {0, 1, 9}},
    };
    for (const Case& test : cases) {
        const QIVDBChangeInfo changes = Note(test.notes);
        EXPECT_EQ(changes.GetAdded(), test.added) << testing::PrintToString(test.notes);
        EXPECT_EQ(changes.GetChanged(), test.changed) << testing::PrintToString(test.notes);
    }

    // Long enough for tails to be sorted in while noting.
    QIVDBChangeInfo zigzag("t");
    std::vector<int> expected;
    for (int record = 0; record < 500; ++record) {
        zigzag.NoteChanged(record % 2 == 0 ? 1000 - record : record);
        zigzag.NoteChanged(record % 2 == 0 ? record : 1000 - record);
        expected.push_back(record);
        expected.push_back(1000 - record);
    }
    std::ranges::sort(expected);
    EXPECT_THAT(zigzag.GetChanged(), ElementsAreArray(expected));
}

TEST(ChangeCollectorTest, ModificationsInDescendingOrderAreNotedInLinearithmicWork) {
    constexpr int kRecords = 4096;
    CMultiVarTable context = MakeContext("t: a | 0");
    ASSERT_TRUE(context.AddRecordsUpTo("t", kRecords - 1, kRecords));
    context.ClearChanges();
    QIVDBModificationArray modifications;
    for (int record = kRecords - 1; record >= 0; --record) {
        modifications.push_back({"t", "a", record, CValueReal(record + 1)});
    }
    context.ApplyModifications(modifications);

    const QIVDBChangeInfo& changes = *context.GetChangeCollector().begin();
    EXPECT_EQ(changes.GetChanged().size(), std::size_t{kRecords});
    EXPECT_TRUE(std::ranges::is_sorted(changes.GetChanged()));
    EXPECT_LE(changes.GetOrderingWork(), 4 * kRecords * std::bit_width(unsigned{kRecords}));
}

}  // namespace
}  // namespace murvel::test
