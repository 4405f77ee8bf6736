// An OK that is refused, and where it leaves the user.
#include <string>
#include <vector>

#include <QPlainTextEdit>

#include "editor/ui/dialogs/parameter_dialogs.h"
#include "foundation/objects/archive.h"
#include "tests/editor/ui/dialogs/dialog_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Both matchers look at a fragment, so the expected message may name any place or other detail
// around it.
const auto kSyntaxError = testing::EndsWith("(or above)");
const auto kUnknownVariable = HasSubstr("Missing");

// Each case opens a node's dialog, types one text into one control and presses OK. The texts and
// matchers after it are the complete list of messages that this OK may produce.
class RefusalTest : public DialogTest {
protected:
    // Takes the node by value so that a case can pass a temporary, which the reference parameter
    // of ExpectRefusalOf would not accept. Each message becomes a Matcher<std::string>: a plain
    // text then has to match the whole message, while matchers such as StartsWith keep their
    // looser rule, and both kinds fit into one vector.
    template <class Node, class... Messages>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): texts and matchers, small to copy
    void ExpectRefusal(Node node, const QString& control, const QString& text, Messages... messages) {
        ExpectRefusalOf(node, control, text, {testing::Matcher<std::string>(messages)...});
    }

    // A refusal has four parts here: PressOk reports false, the control still shows the typed
    // text, the messages come in the given number and order, and the node is unchanged.
    void ExpectRefusalOf(QIVStageTreeItem& node, const QString& control, const QString& text,
                         const std::vector<testing::Matcher<std::string>>& messages) {
        SCOPED_TRACE(std::string(node.StoredName()) + ": " + (control + " = " + text).toStdString());
        // Comparing the archived bytes covers the stored fields of any node class at once, so a
        // field that was written before the check failed shows up without being named here.
        const std::string before = ObjectToBytes(node);
        Open(node, [&](const User& user) {
            user.Enter(control, text);
            EXPECT_FALSE(user.PressOk());
            // The user must be able to correct the text, so a refused OK may not reset the control
            // to the node's old value.
            EXPECT_EQ(user.TextOf(control), text);
        });
        EXPECT_THAT(TakeMessages(), testing::ElementsAreArray(messages));
        EXPECT_EQ(ObjectToBytes(node), before);
    }
};

// Provides a stage that does not wait for all and whose condition is valid as it stands. A refusal
// in the cases below then comes from the text that they type.
QIVStage ConditionalStage() {
    QIVStage stage;
    stage.startWaitForAll = false;
    stage.startCondition = "TRUE";
    return stage;
}

TEST_F(RefusalTest, BoxesRefuseTheirPlacementAndSomeTheirContents) {
    ExpectRefusal(QIVDialogWindow(), "width", "100", "Error in width.");
    // Two messages are expected here, in this order: the syntax error first, then the line that
    // names the field.
    ExpectRefusal(QIVHelpWindow(), "top", "10px", kSyntaxError, "Error in distance from top.");
    ExpectRefusal(QIVSlideShowWindow(), "displaycondition", "1", "Error in display condition.");
    ExpectRefusal(QIVPlotWindow(), "height", " ", "Error in height.");
    ExpectRefusal(QIVPlotWindow(), "bgcolor", "red", StartsWith("Error: Error in backgroud color"));
    // The number boxes name their label in the message. 2.5 is a number but no integer, and 1,5 in
    // the next case is refused because the comma is not taken as a decimal point.
    ExpectRefusal(QIVGridWindow(), "numrows", "2.5", "Please enter an integer for \"Num. Rows\".");
    ExpectRefusal(QIVGridWindow(), "firstrowheight", "1,5", "Please enter a number for \"Height [%]\".");
    ExpectRefusal(QIVMakeContractWindow(), "numrecords", "", StartsWith("Error: Error in number of records"));
    ExpectRefusal(QIVShowContractWindow(), "ownervariable", "Missing", "The owner variable is not defined.");
    // The quotes belong to the typed text, so the expression is a well-formed string in a field
    // for a number. The volume case below works the same way.
    ExpectRefusal(QIVChatterbox(), "inputlength", "\"a\"",
                  StartsWith("Error: error in number of characters"));
    ExpectRefusal(QIVMultimediaWindow(), "volumestr", "\"a\"", StartsWith("Error: error in volume"));

    // The counterpart to the refusals: a height of 0 is accepted, and a help text that refers to
    // the undefined variable Missing does not stop the OK.
    QIVHelpWindow help;
    Confirm(help, [](const User& user) {
        user.Enter("height", "0");
        user.Enter("help", "<><Missing|1>");
    });
}

TEST_F(RefusalTest, TheEnginesMessageStandsAloneAndASilentFailureGetsOne) {
    // With a message about the syntax or the variable there is no second line from the dialog. The
    // empty condition two lines below brings no such message, so there the dialog's own text
    // appears.
    ExpectRefusal(QIVChecker(), "condition", "1 >", kSyntaxError);
    ExpectRefusal(QIVChecker(), "condition", "Missing > 1", kUnknownVariable);
    ExpectRefusal(QIVChecker(), "condition", "", "Error in condition.");
    ExpectRefusal(QIVProgram(), "program", "a = ;", kSyntaxError);
    // An expression is no statement, yet the only message expected is the general one. The same
    // holds for the next case, where a number stands in place of a condition.
    ExpectRefusal(QIVProgram(), "program", "1 + 1", "Error in program.");
    ExpectRefusal(QIVProgram(), "condition", "1", "Error in condition.");
    ExpectRefusal(QIVExternalProgram(), "condition", "1 >", kSyntaxError);
    ExpectRefusal(QIVTableLoader(), "condition", "1 >", kSyntaxError);
    // Unlike the checker, the table dumper adds a line of its own after the message about the
    // variable.
    ExpectRefusal(QIVTableDumper(), "condition", "Missing > 1", kUnknownVariable, HasSubstr("table dumper"));
    ExpectRefusal(QIVQuesterQuestionnaire(), "program", "a = Missing;", kUnknownVariable);

    // The condition of an external program is refused for a syntax error, as above, but an unknown
    // variable in it passes.
    QIVExternalProgram onlyCompiled;
    Confirm(onlyCompiled, [](const User& user) { user.Enter("condition", "Missing > 1"); });
}

TEST_F(RefusalTest, AStageChecksItsTimeoutInGlobalsAndItsStartConditionForASubject) {
    ExpectRefusal(QIVStage(), "timeout", "", "Error in the timeout expression");
    // Profit is refused in the timeout, while the confirmed stage below uses it in the start
    // condition. The two fields are therefore checked in different contexts, and a change that
    // shares one context between them breaks one of these cases.
    ExpectRefusal(QIVStage(), "timeout", "Profit", HasSubstr("Profit"));
    ExpectRefusal(ConditionalStage(), "startConditionStr", "", "You must enter a start condition.");
    // A syntax error in the start condition brings a second line that names the field. The unknown
    // variable in the next case brings one message alone.
    ExpectRefusal(ConditionalStage(), "startConditionStr", "1 >", kSyntaxError, "Error in start condition.");
    ExpectRefusal(ConditionalStage(), "startConditionStr", "Missing > 1", kUnknownVariable);

    // Known is accepted as a timeout, and Profit is accepted in the start condition both plain and
    // with the scope operator.
    QIVStage stage = ConditionalStage();
    Confirm(stage, [](const User& user) {
        user.Enter("timeout", "Known");
        user.Enter("startConditionStr", "Profit > :Profit");
    });
}

TEST_F(RefusalTest, OtherNodesAreRefusedByTheirCheckAtTheirPlace) {
    // The text goes into x1, but the message is about y1, so the named field need not be the one
    // that was typed into.
    ExpectRefusal(QIVPlotLine(), "x1", "1", StartsWith("Error: Error in y1"));
    ExpectRefusal(QIVSlide(), "duration", "\"a\"", StartsWith("Error: Error in duration"));
    ExpectRefusal(QIVDatabaseInfo(), "uses", "a b", StartsWith("Illegal variable name"));
    ExpectRefusal(QIVQuesterRuler(), "leftborder", "5", StartsWith("Error in left border."));
    ExpectRefusal(QIVQuesterButton(), "name", "", "The button must have a name.");
    ExpectRefusal(QIVQuesterAdress(), "buttontext", "", "The button must have a label.");
    ExpectRefusal(QIVQuesterItem(), "numtextlines", "", "Please enter an integer for \"Num. rows\".");

    // The item is checked as if it stood inside this box. The place keeps a pointer to it, so the
    // box has to live until the refusal has been tested.
    const QIVMakeContractWindow box;
    place.ancestors = {&box};
    ExpectRefusal(QIVInfoItem(), "label", "<>Known", HasSubstr("labels cannot contain variables"));
}

TEST_F(RefusalTest, TheTablesThatARunNeedsKeepTheirNamesToThemselves) {
    const std::string refusal = "You cannot modify the behavior of standard tables.";
    // Both directions are refused for each of the three names: renaming the standard table, and
    // giving its name to another table. That makes six refusals with the same text.
    for (const char* name : {strGlobals, strSubjects, strSession}) {
        ExpectRefusal(QIVDatabaseInfo(name), "name", "other", refusal);
        ExpectRefusal(QIVDatabaseInfo("offers"), "name", name, refusal);
    }

    // The contracts table may be renamed. The name then decides the flag: bids clears builtIn, and
    // taking the summary name sets it again and gives the table the lifetime Treatment.
    QIVDatabaseInfo table(strContracts);
    Confirm(table, [](const User& user) { user.Enter("name", "bids"); });
    EXPECT_FALSE(table.builtIn);
    Confirm(table, [](const User& user) { user.Enter("name", strSummary); });
    EXPECT_TRUE(table.builtIn);
    EXPECT_EQ(table.lifetime, TableLifetime::Treatment);
}

// Both OKs happen in one open dialog, because the second must not profit from anything that the
// first one declared. If Missing stayed known after the first refusal, the message about the
// undefined variable would not appear.
TEST_F(RefusalTest, ARefusedOkDeclaresNothingForTheNextOne) {
    QIVInfoItem item;
    item.format = "1";
    Open(item, [&](const User& user) {
        user.Enter("variable", "Missing");
        user.Click("input");
        EXPECT_FALSE(user.PressOk());
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Minimum not defined")));
        // The second click takes back the first. Contains allows further messages beside the one
        // that matters.
        user.Click("input");
        EXPECT_FALSE(user.PressOk());
        EXPECT_THAT(TakeMessages(), testing::Contains(HasSubstr("Variable not defined")));
    });
}

TEST_F(RefusalTest, TheCaretGoesToTheLineThatTheErrorNames) {
    QIVProgram program;
    Open(program, [&](const User& user) {
        auto& text = dynamic_cast<QPlainTextEdit&>(user.Control("program"));
        // One error of syntax and one of an unknown variable, both on the third line. Block
        // numbers count from 0, hence the 2 below.
        for (const char* faultyLine : {"c = ;", "c = Missing;"}) {
            user.Enter("program", QString("a = 1;\nb = 2;\n%1\nd = 4;").arg(faultyLine));
            // Moves the focus away first; otherwise the later check of focusWidget could pass
            // without the refused OK having done anything.
            user.Control("condition").setFocus();
            EXPECT_FALSE(user.PressOk());
            EXPECT_EQ(text.textCursor().blockNumber(), 2);
            EXPECT_EQ(user.dialog.focusWidget(), &text);
        }

        // The program still holds the faulty third line, but now the condition is wrong too. The
        // caret stays at the end, so an error in the condition must not move the caret of the
        // program.
        user.Enter("condition", "1 >");
        text.moveCursor(QTextCursor::End);
        EXPECT_FALSE(user.PressOk());
        EXPECT_TRUE(text.textCursor().atEnd());
    });
    // Drops the messages of the first dialog, so that the last check counts those of the cell
    // dialog alone.
    TakeMessages();

    const CPGXGenParam background;
    CPGXSubjectParam cell;
    const CPGXPeriodParam period;
    const CPGXRole role;
    // The dialog of a parameter cell has to place caret and focus in the same way. Its faulty line
    // is the second, which is block 1.
    Play(
        [&] {
            return EditCell(cell, period, role, {background, programs});
        },
        [&](const User& user) {
            auto& text = dynamic_cast<QPlainTextEdit&>(user.Control("program"));
            user.Enter("program", "a = 1;\nb = Missing;");
            user.Control("name").setFocus();
            EXPECT_FALSE(user.PressOk());
            EXPECT_EQ(text.textCursor().blockNumber(), 1);
            EXPECT_EQ(user.dialog.focusWidget(), &text);
        });
    EXPECT_THAT(TakeMessages(), ElementsAre(kUnknownVariable));
}

TEST_F(RefusalTest, GeneralParametersAskTheTreatmentAfterTheirOwnRules) {
    CGenParam parameters;
    std::vector<int> offered;
    // Notes each trial that reaches the treatment and admits only four subjects, so the list shows
    // which entries got past the dialog's own rules.
    const auto admit = [&](const CGenParam& trial) {
        offered.push_back(trial.numSubjects);
        return trial.numSubjects == 4;
    };
    const auto edit = [&] { return dialogs.EditGeneralParameters(parameters, admit); };
    EXPECT_TRUE(Play(edit, [&](const User& user) {
        // Too large for a 32-bit int, so it gets the message for text that is no integer. The 0
        // below is an integer and fails the rule on the range instead.
        user.Enter("numsubjects", "99999999999");
        EXPECT_FALSE(user.PressOk());
        EXPECT_EQ(user.dialog.focusWidget(), &user.Control("numsubjects"));
        user.Enter("numsubjects", "0");
        EXPECT_FALSE(user.PressOk());
        EXPECT_THAT(TakeMessages(), ElementsAre("Please enter an integer for \"Number of subjects\".",
                                                "The number of subjects must be positive."));
        // Three passes the dialog's rules and is turned down by admit. The parameters must keep
        // their initial 1, since a trial is offered as a separate value.
        user.Enter("numsubjects", "3");
        EXPECT_FALSE(user.PressOk());
        EXPECT_EQ(parameters.numSubjects, 1);
        // Blanks and a plus sign around a number are accepted, and so is a negative number of
        // practice periods.
        user.Enter("numsubjects", " +4 ");
        user.Enter("numpracticeperiods", "-1");
        user.Enter("numactualperiods", "2");
        user.PressOk();
    }));
    // Neither 99999999999 nor 0 was offered: admit is asked after the other rules have passed.
    EXPECT_THAT(offered, ElementsAre(3, 4));
    EXPECT_EQ(parameters.numPracticePeriods, -1);
}

TEST_F(RefusalTest, ParameterProgramsSeeTheBackgroundWhichRunsWithoutSideEffects) {
    CPGXGenParam background;
    auto& program = background.programs.AddNew<QIVProgram>();
    // Endowment is set directly, Missing only inside the later block. The role's program below may
    // use the first but not the second.
    program.program = "Endowment = 5; later (0) do { Missing = 1; }";
    background.programs.AddNew<QIVExternalProgram>().commandLine = "viewer";
    // Builds a script that expects one refusal with a single message and then a confirmation in
    // the same dialog. The inner lambda copies both texts because it outlives the reference
    // parameters of the outer one.
    const auto confirmsOnly = [&](const QString& refused, const QString& accepted) {
        return [=, this](const User& user) {
            user.Enter("program", refused);
            EXPECT_FALSE(user.PressOk());
            EXPECT_THAT(TakeMessages(), testing::SizeIs(1));
            user.Enter("program", accepted);
            EXPECT_TRUE(user.PressOk());
        };
    };

    CPGXPeriodParam period;
    CPGXRole role;
    CPGXSubjectParam cell;
    // A period's program may read Period but not Endowment, although the background sets it. The
    // programs of roles and cells below do see Endowment.
    Play(
        [&] {
            return EditPeriod(period, {background, programs});
        },
        confirmsOnly("a = Endowment;", "a = Period;"));
    Play(
        [&] {
            return EditRole(role, {background, programs});
        },
        confirmsOnly("a = Missing;", "a = Endowment;"));
    Play(
        [&] {
            return EditCell(cell, period, role, {background, programs});
        },
        confirmsOnly("a = ;", "a = Endowment;"));
    // The checks had the background with its external program at hand, yet no process may have
    // been started by them.
    EXPECT_THAT(world.processes.started, IsEmpty());
}

}  // namespace
}  // namespace murvel::test
