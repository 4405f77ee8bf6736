#include "calc/changes/change_collector.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/calc/support/table_notation.h"
#include "tests/foundation/allocation_meter.h"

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

// Whatever the order of noting, and however often the lists are read in between, the added records are those
// noted added, and the changed ones those noted changed that were never added: a record that was just added
// and is then set goes out once, with its values, and every other one as before.
TEST(ChangeCollectorTest, ListsHoldWhatWasNotedAddedAndChangedInAnyOrder) {
    std::mt19937 random(19);
    for (int round = 0; round < 300; ++round) {
        QIVDBChangeInfo changes("t");
        std::set<int> added;
        std::set<int> changed;
        int records = static_cast<int>(random() % 40);
        const int span = 1 + static_cast<int>(random() % 100);
        const auto expect = [&](int step) {
            const std::vector<int> changedOnly = [&] {
                std::vector<int> list;
                std::ranges::set_difference(changed, added, std::back_inserter(list));
                return list;
            }();
            ASSERT_EQ(changes.GetAdded(), std::vector<int>(added.begin(), added.end()))
                << round << " " << step;
            ASSERT_EQ(changes.GetChanged(), changedOnly) << round << " " << step;
        };
        for (int step = 0; step < 200; ++step) {
            const int kind = static_cast<int>(random() % 20);
            if (kind < 4) {
                changes.NoteAdded(records);
                added.insert(records++);
            } else if (kind < 5) {
                const int record = static_cast<int>(random() % span);
                changes.NoteAdded(record);
                added.insert(record);
            } else if (kind < 16) {
                // Often the record added last, as a program sets a record that it has just added.
                const int record = records > 0 && random() % 3 == 0
                                       ? records - 1
                                       : static_cast<int>(random() % (records + 1));
                changes.NoteChanged(record);
                changed.insert(record);
            } else if (kind < 17) {
                const int count = static_cast<int>(random() % (records + 1));
                changes.NoteAllChanged(count);
                for (int record = 0; record < count; ++record) {
                    changed.insert(record);
                }
            } else if (kind < 19) {
                expect(step);
            }
        }
        expect(-1);
    }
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

// `new` adds a record and then sets its variables: the record is noted once, as added, in a list of 4 bytes a
// record that doubles as it grows; noting it as changed too took as much again.
TEST(ChangeCollectorTest, ARecordAddedAndThenSetIsNotedOnce) {
    constexpr int kRecords = 100'000;
    QIVDBChangeInfo changes("t");
    const AllocationMeter meter;
    for (int record = 0; record < kRecords; ++record) {
        changes.NoteAdded(record);
        changes.NoteChanged(record);
        changes.NoteChanged(record);
    }
    EXPECT_LE(meter.Bytes(), 2 * 4 * std::bit_ceil(std::size_t{kRecords}));
    changes.NoteChanged(5);
    EXPECT_EQ(changes.GetAdded().size(), std::size_t{kRecords});
    EXPECT_EQ(changes.GetChanged(), std::vector<int>{});
}

// Many tiny tables are what a reload of a damaged database brings: each table's changes must cost no block of
// their own besides its short name, and the first ones noted must still be found after the index has grown.
TEST(ChangeCollectorTest, TheChangesOfManyTablesLieInAFewBlocks) {
    constexpr int kTables = 10'000;
    std::vector<std::string> names;
    for (int table = 0; table < kTables; ++table) {
        names.push_back("t" + std::to_string(table));
    }
    QIVMultiDBChangeInfo changes;
    std::size_t blocks = 0;
    {
        const AllocationMeter meter;
        for (const std::string& name : names) {
            changes.GetChangeInfo(name);
        }
        blocks = meter.Blocks();
    }
    // The list and the index double: about twice the binary logarithm of the count each.
    EXPECT_LT(blocks, 100U);
    for (int table = 0; table < kTables; table += 999) {
        changes.GetChangeInfo(names[table]).NoteChanged(table);
    }
    for (const QIVDBChangeInfo& table : changes) {
        const int number = std::stoi(table.GetTableName().substr(1));
        EXPECT_EQ(table.GetChanged(), number % 999 == 0 ? std::vector{number} : std::vector<int>{});
    }
    EXPECT_EQ(std::distance(changes.begin(), changes.end()), kTables);
}

}  // namespace
}  // namespace murvel::test
