// Which changes go out, and to whom.
#include "messaging/table_changes.h"

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "tests/calc/support/table_notation.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

// Tests change context through Set and compare Sent, a one-line text of what CollectTableChanges
// makes of those changes.
class TableChangeMessage : public AppTest {
protected:
    // The value tells the record: record 2 gets 12.
    void Set(std::string_view table, int record, const char* variable = "x") {
        context.SetScope(table, record);
        context.SetValue(variable, CValueReal(10 + record));
    }

    std::string Sent() const {
        const TableChanges changes = CollectTableChanges(3, declaration, context);
        std::string text = changes.onlyTo ? fmt::format("to {}", *changes.onlyTo) : "to all";
        for (const CDBModification& change : changes.message.modifications) {
            EXPECT_EQ(change.period, 3);
            text +=
                fmt::format("; {} {} {}: {}", change.operation == DBOperation::AddRecord ? "add" : "change",
                            change.table, change.recordNrs, Describe(change.values));
        }
        return text;
    }

    CMultiVarTable context =
        MakeContext("globals: x | 0; subjects: x secret | 0 7 | 0 7 | 0 7; summary: x | 0; "
                    "logfile: x | 0; hidden: x | 0; bare: x | 0");
    // Unlike context, it has no secret, no hidden table and no variable in bare.
    const CMultiVarTable declaration =
        MakeContext("globals: x | 0; subjects: x | 0; summary: x | 0; logfile: x | 0; bare:");
};

TEST_F(TableChangeMessage, OwnRecordsGoOnlyToTheirSubjectsAndWithoutUndeclaredVariables) {
    Set("subjects", 2);
    Set("subjects", 0);
    // The declaration has summary and logfile with x, yet their changes stay out too, and they do
    // not make the message go to all.
    for (const char* unsent : {"summary", "logfile", "hidden", "bare"}) {
        Set(unsent, 0);
    }
    EXPECT_EQ(Sent(), "to [0, 2]; change subjects [0, 2]: x | 10 | 12");
}

TEST_F(TableChangeMessage, AnyOtherTableMakesItGoToAll) {
    Set("globals", 0);
    // The new record gets index 1, hence x is 11, and goes out as an addition, apart from the
    // change to record 0.
    Set("globals", context.AddRecord("globals"));
    Set("subjects", 1);
    EXPECT_EQ(Sent(),
              "to all; add globals [1]: x | 11; change globals [0]: x | 10; change subjects [1]: x | 11");
}

TEST_F(TableChangeMessage, RecordsThatHaveGoneAreSkipped) {
    Set("globals", 0);
    Set("subjects", 2);
    context.RemoveTable("globals");
    // Leaves a single record, so the change to record 2 has nothing to refer to; with no change
    // left, the message is addressed to all.
    context.CreateTable("subjects") = MakeTable("x | 1", "subjects");
    EXPECT_EQ(Sent(), "to all");
}

}  // namespace
}  // namespace murvel::test
