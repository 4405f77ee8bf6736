/*
 * Checks how a CPGXGameParam keeps its grid of period rows and subject columns in step with the
 * counts in its general parameters. Those counts are written first, and SyncWithGenParam then
 * grows, cuts or shifts the grid to fit, while the insert and delete methods change grid and
 * counts together. A test fills the grid with values that tell where each cell came from, changes
 * its shape, and compares the short texts and pairs that the fixture makes of the result. The last
 * tests use the same fixture for the checks on groups and bankruptcy texts.
 */
#include <string>

#include "foundation/text/text.h"
#include "tests/model/model_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ParameterTable : public ModelTest {
protected:
    // Row r gets the prompt "a" + r, and the cell of subject s in it the group 10 * (r + 1) + s.
    void Fill(int subjects, int practice, int actual) {
        // A new object drops the rows, roles and counts of an earlier call, so the cases that run
        // through one fixture do not influence each other.
        treatment = CPGXGameParam();
        Resize(subjects, practice, actual);
        for (int row = 0; row < treatment.GetNumPeriods(); ++row) {
            treatment.GetPeriodRow(row).prompt = std::string(1, static_cast<char>('a' + row));
            for (int subject = 0; subject < subjects; ++subject) {
                // Row 1 holds 20, 21 and so on, which shows after a resize which old cell a value
                // came from. The values stay distinct for up to ten subjects: subject 10 of row 0
                // would get 20 as well.
                treatment.GetCell(row, subject).group = 10 * (row + 1) + subject;
            }
        }
    }

    void Resize(int subjects, int practice, int actual) {
        General().numSubjects = subjects;
        General().numPracticePeriods = practice;
        General().numActualPeriods = actual;
        // ASSERT_TRUE needs a function that returns void, and a failure leaves only this function,
        // before the grid is touched.
        ASSERT_TRUE(treatment.CanSyncWithGenParam());
        treatment.SyncWithGenParam();
    }

    // "Trial 1a:10,11 1b:20,21": name, prompt and groups of each row.
    std::string Rows() const {
        std::vector<std::string> rows;
        for (int row = 0; row < treatment.GetNumPeriods(); ++row) {
            std::vector<std::string> groups;
            for (int subject = 0; subject < treatment.GetNumSubjects(); ++subject) {
                groups.push_back(std::to_string(treatment.GetCell(row, subject).group));
            }
            const CPGXPeriodParam& head = treatment.GetPeriodRow(row);
            rows.push_back(head.text + head.prompt + ":" + Join(groups, ","));
        }
        return Join(rows, " ");
    }

    std::vector<std::string> Roles() const {
        std::vector<std::string> roles;
        for (int subject = 0; subject < treatment.GetNumSubjects(); ++subject) {
            const CPGXRole& role = treatment.GetRole(subject);
            // Checked on each reading, so that inserting, deleting and resizing must leave every
            // role with the index of its own column.
            EXPECT_EQ(role.index, subject);
            roles.push_back(role.text + role.program.Text());
        }
        return roles;
    }

    // These are the general parameters' counts. The grid's own counts can differ from them, as
    // they do during a repetition.
    std::pair<int, int> PeriodCounts() { return {General().numPracticePeriods, General().numActualPeriods}; }
    CGenParam& General() { return treatment.GetGenParam(); }

    CPGXGameParam treatment;
};

TEST_F(ParameterTable, NewTreatmentHasOneCell) {
    EXPECT_EQ(Rows(), "1:1");
    EXPECT_THAT(Roles(), ElementsAre("S 1"));
    EXPECT_THROW(treatment.GetCell(0, 1), std::out_of_range);
}

TEST_F(ParameterTable, FollowsThePeriodCounts) {
    struct Case {
        int practiceBefore, actualBefore, practice, actual;
        const char* rows;
    };
    // A practice count below zero says how many actual periods lie before the first row: -2 with 4
    // actual periods leaves 4 - 2 = 2 rows, named 3 and 4. Rows added at the end copy the groups
    // of the last row but not its prompt ("3:20"), while a practice row added after existing ones
    // copies both ("Trial 3b:20"). Practice rows added where there were none start with group 1.
    const std::vector<Case> cases = {
        {0, 2, 0, 4, "1a:10 2b:20 3:20 4:20"},
        {1, 3, 1, 1, "Trial 1a:10 1b:20"},
        {0, 1, 2, 1, "Trial 1:1 Trial 2:1 1a:10"},
        {2, 1, 3, 1, "Trial 1a:10 Trial 2b:20 Trial 3b:20 1c:30"},
        {2, 1, 1, 1, "Trial 1a:10 1c:30"},
        {1, 4, -2, 4, "3d:40 4e:50"},
        {-1, 4, -2, 4, "3b:20 4c:30"},
        {-2, 4, -1, 4, "2a:10 3a:10 4b:20"},
        {-2, 4, 1, 2, "Trial 1:1 1a:10 2b:20"},
        {-2, 4, 0, 3, "1a:10 2b:20 3:20"},
        {1, 2, -5, 7, "6b:20 7c:30"},
        {-1, 3, -5, 6, "6a:10"},
    };
    for (const Case& c : cases) {
        Fill(1, c.practiceBefore, c.actualBefore);
        Resize(1, c.practice, c.actual);
        EXPECT_EQ(Rows(), c.rows);
        // The grid must take over the counts themselves, negative ones included, and not just the
        // right number of rows.
        EXPECT_EQ(std::pair(treatment.GetNumPracticePeriods(), treatment.GetNumActualPeriods()),
                  PeriodCounts());
    }
}

TEST_F(ParameterTable, NewSubjectsCopyTheLastColumnButNotItsRole) {
    Fill(2, 0, 2);
    // Only the last column's role is changed, so a copied role would show up as another "Boss".
    // The new subjects get roles of their own, though their groups are copies of 11 and 21.
    treatment.GetRole(1).text = "Boss";
    treatment.GetRole(1).program = "x=1;";
    Resize(4, 0, 2);
    EXPECT_EQ(Rows(), "1a:10,11,11,11 2b:20,21,21,21");
    EXPECT_THAT(Roles(), ElementsAre("S 1", "Bossx=1;", "S 3", "S 4"));
    Resize(1, 0, 2);
    EXPECT_EQ(Rows(), "1a:10 2b:20");
}

TEST_F(ParameterTable, InsertsAndDeletesPeriods) {
    Fill(1, 2, 1);
    // Row 2 is the border between two practice periods and one actual period. An insertion there
    // counts as practice, takes the prompt "c" of the row it pushes down, and starts with group 1.
    treatment.InsertPeriods(2, 1);
    EXPECT_EQ(Rows(), "Trial 1a:10 Trial 2b:20 Trial 3c:1 1c:30");
    treatment.InsertPeriods(4, 2);
    EXPECT_EQ(PeriodCounts(), std::pair(3, 3));
    // Removes rows 2 to 4, which are one practice and two actual periods, so the counts go from 3
    // and 3 to 2 and 1.
    treatment.DeletePeriods(2, 3);
    EXPECT_EQ(Rows(), "Trial 1a:10 Trial 2b:20 1c:1");
    EXPECT_EQ(PeriodCounts(), std::pair(2, 1));

    // A place before the first row, one beyond the end and a count of zero leave everything as it
    // is.
    for (const auto& [at, count] : {std::pair(-1, 1), {4, 1}, {0, 0}}) {
        treatment.InsertPeriods(at, count);
        treatment.DeletePeriods(at, count);
    }
    // Row 2 is the last of three, so a range of two reaches past the end and is refused as a whole
    // instead of being cut.
    treatment.DeletePeriods(2, 2);
    EXPECT_EQ(PeriodCounts(), std::pair(2, 1));

    Fill(1, 0, 1);
    // Without practice periods an insertion at row 0 adds an actual period, and the old first row
    // is renamed to 2.
    treatment.InsertPeriods(0, 1);
    EXPECT_EQ(Rows(), "1a:1 2a:10");
}

TEST_F(ParameterTable, InsertsAndDeletesSubjects) {
    Fill(2, 0, 1);
    treatment.GetRole(1).program = "x=1;";
    // Unlike growth through the counts, an insertion gives the new cells group 1. The new roles
    // take the program of the role at that place, which the surviving inserted column shows below.
    treatment.InsertSubjects(1, 2);
    EXPECT_EQ(Rows(), "1a:10,1,1,11");
    EXPECT_EQ(General().numSubjects, 4);
    treatment.DeleteSubjects(0, 2);
    EXPECT_EQ(Rows(), "1a:1,11");
    EXPECT_THAT(Roles(), ElementsAre("S 1x=1;", "S 2x=1;"));
    EXPECT_EQ(General().numSubjects, 2);
}

TEST_F(ParameterTable, RepetitionShiftsOnlyTheGeneralParameters) {
    Fill(1, 1, 2);
    treatment.BeginRepetition();
    // The 1 + 2 rows are played again: the 2 actual periods so far become -2, and 2 + 3 = 5 is the
    // new last period. The next call gives -5 and 5 + 3 = 8.
    EXPECT_EQ(PeriodCounts(), std::pair(-2, 5));
    treatment.BeginRepetition();
    EXPECT_EQ(PeriodCounts(), std::pair(-5, 8));

    // A sync during a repetition leaves the rows alone. Ending the repetitions gives back the
    // counts 1 and 2, plus the period inserted meanwhile.
    treatment.SyncWithGenParam();
    treatment.InsertPeriods(3, 1);
    EXPECT_EQ(PeriodCounts(), std::pair(-5, 9));
    EXPECT_EQ(Rows(), "Trial 1a:10 1b:20 2c:30 3c:1");
    treatment.EndRepetitions();
    EXPECT_EQ(PeriodCounts(), std::pair(1, 3));
}

TEST_F(ParameterTable, ChecksTheGroups) {
    Resize(2, 1, 1);
    General().numGroups = 2;
    // Gives the second row the groups 1 and 2, so that only the first row can raise a question or
    // a message.
    treatment.GetCell(1, 1).group = 2;
    const auto check = [&](int first, int second) {
        treatment.GetCell(0, 0).group = first;
        treatment.GetCell(0, 1).group = second;
        world.dialogs.questions.clear();
        return treatment.CheckGroups();
    };
    const auto& questions = world.dialogs.questions;

    EXPECT_TRUE(check(1, 2));
    // A subject with group 0 and one in group 1 pass silently, though group 2 has nobody. With 0
    // and 2 the check below asks about group 1.
    EXPECT_TRUE(check(0, 1));
    EXPECT_THAT(questions, IsEmpty());

    // No answer is queued here, and the check then counts as refused.
    EXPECT_FALSE(check(0, 2));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(
        questions[0].text,
        "Group without subjects: Period 0, group 1.\n\nIf this is a problem and therefore the treatment "
        "should not start, press 'Cancel'.\n\nIf that does not matter, press 'Ignore'.");
    EXPECT_EQ(questions[0].firstCaption, "Ignore");

    world.dialogs.answers = {true};
    EXPECT_TRUE(check(1, 1));
    EXPECT_THAT(questions.at(0).text, testing::HasSubstr("group 2."));

    EXPECT_FALSE(check(1, 3));
    // Both groups are out of range, but only the first is reported: two failing calls leave two
    // messages.
    EXPECT_FALSE(check(-1, 3));
    EXPECT_THAT(TakeMessages(), ElementsAre("Group ID too high: Period 0, subject 2",
                                            "Group ID below zero: Period 0, subject 1"));
}

TEST_F(ParameterTable, ChecksTheBankruptcyRules) {
    QIVBancruptRules rules;
    EXPECT_TRUE(rules.Check());
    rules.moneyAwayText.clear();
    EXPECT_FALSE(rules.Check());
    // Both questions now break the rule, yet only the one about the show-up fee is reported,
    // because it is checked first.
    rules.showUpFeeAwayText.clear();
    EXPECT_FALSE(rules.Check());
    rules.showUpFeeAwayYesText.clear();
    rules.moneyAwayNoText.clear();
    EXPECT_TRUE(rules.Check());
    rules.moneyAwayYesText.clear();
    EXPECT_FALSE(rules.Check());
    rules.showUpFeeAwayNoText.clear();
    EXPECT_FALSE(rules.Check());
    EXPECT_THAT(
        TakeMessages(),
        ElementsAre("Bankruptcy rule,  \"continue\"-question: If the question is empty then only one answer "
                    "may be non empty.",
                    "Bankruptcy rule, showupfee question: If the question is empty then only one answer may "
                    "be non empty.",
                    "Bankruptcy rule,  \"continue\"-question: One of the two answers must be non empty.",
                    "Bankruptcy rule, showupfee question: One of the two answers must be non empty."));
}

}  // namespace
}  // namespace murvel::test
