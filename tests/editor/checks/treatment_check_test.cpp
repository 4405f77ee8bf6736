/*
 * Runs the treatment checker over small edits of a sample treatment. Each table entry pairs an
 * edit with the message and the tree path expected from it; entries without a message are edits
 * that must pass. In a path, 0 is the background and the stages follow from 1, each with its
 * programs before its screens. That order matters beyond the numbers, because a name is known only
 * after the node that declares it has been visited. The last two tests call the checker directly
 * to look at what it leaves behind.
 */
#include "editor/checks/treatment_check.h"

#include "tests/calc/support/table_notation.h"
#include "tests/editor/checks/check_fixture.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using TreatmentCheckTest = CheckTest;

TEST_F(TreatmentCheckTest, TheBackgroundIsCheckedInTreeOrder) {
    ExpectChecks({
        {[](Sample& s) { s.background.stages.Clear(); }},
        {[](Sample& s) { s.background.bancruptRules.showUpFeeAwayText = ""; },
         "Bankruptcy rule, showupfee question: If the question is empty then only one answer may be non "
         "empty.",
         "0 -1"},
        {[](Sample& s) { s.background.tables[4].uses = "fine, 2bad"; },
         "Illegal variable name (2bad) in table \"session\"", "0 4"},
        {[](Sample& s) {
             AddProgram(s.background.programs, "mytable", "");
             // Two faults are planted, and the program wins because it is visited before the
             // screens. It takes place 6, which otherwise belongs to the active screen; that is
             // why the waiting screen of the next entry is at 7.
             s.background.activeScreen.boxes[0].top = "unknown p";
         },
         Reported("Table \"mytable\" not defined", "programm"), "0 6"},
        {[](Sample& s) { s.background.waitingScreen.boxes[0].top = "unknown p"; },
         "Error in distance from top.", "0 7 0"},
    });
}

TEST_F(TreatmentCheckTest, Stages) {
    const std::string badStart = Reported("Error in start condition.", "stage \"Stage\"");
    ExpectChecks({
        {[](Sample& s) { s.background.stages.AddNew().name = "stage"; }},
        {[](Sample& s) {
             s.background.stages.AddNew().name = "Other";
             // This stage keeps its default name, which repeats an earlier one. The later of the
             // two is reported: the background is 0, "Stage" 1, "Other" 2 and this one 3.
             s.background.stages.AddNew();
         },
         "Stages with identical names.", "3"},
        {[](Sample& s) { s.stage.timeout = "Profit"; },
         Reported("Error in the timeout expression", "stage \"Stage\""), "1"},
        {[](Sample& s) { s.stage.startCondition = "not used ("; }},
        {[](Sample& s) {
            // The start condition is compiled only with this flag off. The entry above leaves the
            // flag alone, and its unfinished condition passes.
            s.stage.startWaitForAll = false;
            s.stage.startCondition = "Profit > NumPeriods";
        }},
        {[](Sample& s) {
             s.stage.startWaitForAll = false;
             s.stage.startCondition = "unknown > 0";
         },
         badStart, "1"},
        {[](Sample& s) {
             s.stage.startWaitForAll = false;
             // Every part of this is known, but the result is a number and not a truth value, so
             // it fails with the same message as an unknown name.
             s.stage.startCondition = "1 + 1";
         },
         badStart, "1"},
    });
}

TEST_F(TreatmentCheckTest, VariablesAreKnownFromTheirDeclarationOn) {
    const std::string inProgram = Reported(" in program", "programm");
    ExpectChecks({
        {[](Sample& s) {
            AddInput(s.box.items, "bid");
            QIVStage& next = s.background.stages.AddNew();
            next.name = "Next";
            // The branch can never run, yet its assignment still makes gain known to the output
            // below. bid is known here because the input belongs to an earlier stage.
            AddProgram(next.programs, "subjects", "if (FALSE) { gain = bid + OLDsubjects.sum(Profit); }");
            AddOutput(next.activeScreen.boxes.AddNew<QIVGridWindow>().items, "gain");
        }},
        {[](Sample& s) {
             AddInput(s.box.items, "bid");
             // The input sits in a box of this same stage, and the stage's programs are checked
             // before its boxes, so bid is still unknown here.
             AddProgram(s.stage.programs, "subjects", "gain = bid;");
         },
         inProgram, "1 0"},
        {[](Sample& s) { AddProgram(s.stage.programs, "contracts", "x = Profit;"); }, inProgram, "1 0"},
        {[](Sample& s) { AddProgram(s.box.buttons.AddNew().programs, "contracts", "x = Profit;"); }},
        {[](Sample& s) {
             s.background.noAutoscope = true;
             AddProgram(s.stage.programs, "subjects", "x = \\NumPeriods;");
             // With automatic scoping off, a global needs the backslash when it is read from a
             // subjects program. The program above has it and passes, so the path names the second
             // one, 1 1.
             AddProgram(s.stage.programs, "subjects", "x = NumPeriods;");
         },
         inProgram, "1 1"},
    });
}

TEST_F(TreatmentCheckTest, ConditionsOfProgramNodesMustCompileAndFitTheirScopes) {
    ExpectChecks({
        {[](Sample& s) { AddProgram(s.stage.programs, "globals", "").condition = "1 <"; },
         Reported(" in condition of program", "programm"), "1 0"},
        {[](Sample& s) {
             auto& program = s.stage.programs.AddNew<QIVExternalProgram>();
             program.condition = "Profit > 0";
             // Profit can be read in the condition because this program runs on the client. The
             // next program has the same condition without the flag and fails, hence place 1.
             program.runOnClient = true;
             s.stage.programs.AddNew<QIVExternalProgram>().condition = "Profit > 0";
         },
         Reported(" in condition of external program", "external programm"), "1 1"},
        {[](Sample& s) { s.box.buttons.AddNew().programs.AddNew<QIVTableLoader>().condition = "Profit > 0"; },
         Reported(" in condition of table loader", "table loader"), "1 0 0 0 0"},
        {[](Sample& s) { s.stage.programs.AddNew<QIVTableDumper>().condition = "7"; },
         Reported(" in condition of table dumper", "table dumper"), "1 0"},
    });
}

TEST_F(TreatmentCheckTest, TheParameterTableComesLastAndHasNoPath) {
    ExpectChecks({
        {[](Sample& s) {
             s.background.numSubjects = 3;
             s.background.numPracticePeriods = 2;
             // The table must be brought to the new size first, or the cell used below would not
             // exist.
             s.treatment.SyncWithGenParam();
             // Cell indexes count from zero and practice periods come first. With two of them,
             // rows 0 and 1 are periods -1 and 0, so row 1 and column 2 read as period 0 and
             // subject 3.
             s.treatment.GetCell(1, 2).program = "x = ;";
         },
         "Error in period 0; subject 3"},
        {[](Sample& s) { s.treatment.GetPeriodRow(0).program = "x"; }, "Error in period 1"},
        {[](Sample& s) { s.treatment.GetRole(0).program = "{"; }, "Error in role 1"},
        {[](Sample& s) { s.treatment.GetCell(0, 0).group = 2; }, "Group ID too high: Period 1, subject 1"},
    });
}

TEST_F(TreatmentCheckTest, Items) {
    const auto input = [](const char* message) { return Reported(message, "item \": IN( x )\""); };
    // Stage 1, its active screen 0, box 0, item 0. A checker below the item adds a fifth number.
    const std::string path = "1 0 0 0";
    ExpectChecks({
        {[](Sample& s) { s.box.items.AddNew().label = "<><unknown|1>"; },
         "Error in label: error in expression", path},
        {[](Sample& s) { AddOutput(s.box.items, "Profit").format = ""; }, "Error in item: Layout is empty.",
         path},
        {[](Sample& s) { AddInput(s.box.items, ""); },
         Reported("Input variables must have a name.", "item \"\""), path},
        {[](Sample& s) { AddOutput(s.box.items, "").checkers.AddNew().condition = "1"; }},
        {[](Sample& s) { AddOutput(s.box.items, "_").checkers.AddNew().condition = "1"; },
         Reported("Error in expression", "checker \"1\""), "1 0 0 0 0"},
        {[](Sample& s) { AddOutput(s.box.items, "x"); },
         Reported("Variable not defined", "item \": OUT( x )\""), path},
        {[](Sample& s) { AddInput(s.box.items, "x").showDefault = true; }, input("Variable not defined"),
         path},
        {[](Sample& s) {
             QIVInfoItem& item = AddInput(s.box.items, "x");
             item.showDefault = true;
             item.defaultValue = "unknown";
         },
         input("Default value not defined"), path},
        {[](Sample& s) { AddInput(s.box.items, "x").min = ""; }, input("Minimum not defined"), path},
        {[](Sample& s) { AddInput(s.box.items, "x").max = "\"a\""; }, input("Maximum not defined"), path},
        {[](Sample& s) { AddInput(s.box.items, "x").format = "!string"; },
         input("Empty allowed must be set to true if a minimum of zero characters are allowed"), path},
        {[](Sample& s) {
            QIVInfoItem& item = AddInput(s.box.items, "x");
            item.format = "!string ";
            item.min = "1";
            AddOutput(s.box.items, "x");
            // The comparison with a text compiles only if the string layout has made x a text
            // variable, and items are checked before the buttons of their box.
            s.box.buttons.AddNew().checkers.AddNew().condition = "x == \"text\"";
        }},
        {[](Sample& s) { AddInput(s.box.items, "a+b"); },
         Reported("Error in input: Illegal format.", "item \": IN( a+b )\""), path},
        {[](Sample& s) { AddInput(s.box.items, "x[3]"); },
         Reported("Unknown array variable: x[3]", "item \": IN( x[3] )\""), path},
        {[](Sample& s) {
            // The background is visited before the stages, so the array is declared by the time
            // the input needs it. The entry above fails for want of this line.
            AddProgram(s.background.programs, "subjects", "array x[3];");
            AddInput(s.box.items, "x[3]");
        }},
    });
}

TEST_F(TreatmentCheckTest, ButtonsAndCheckers) {
    ExpectChecks({
        {[](Sample& s) {
             auto& buttons = s.stage.waitingScreen.boxes.AddNew<QIVDialogWindow>().buttons;
             buttons.AddNew().caption = "_";
             // The path ends in 1, the second button, so the first one with the caption "_" was
             // let through.
             buttons.AddNew();
         },
         "Buttons are not allowed in waiting screens.", "1 1 0 1"},
        {[](Sample& s) { s.box.buttons.AddNew().noRecordMadeOrSelected = true; },
         Reported("In \"normal\" boxes cancel buttons are not allowed..", "box \"Standard\""), "1 0 0"},
        {[](Sample& s) { s.stage.activeScreen.checkers.AddNew().noButtonStr = ""; },
         Reported("One of the two buttons (the \"yes\" or the \"no\" button) must have a name",
                  "checker \"TRUE\""),
         "1 0 1"},
    });
}

TEST_F(TreatmentCheckTest, AnItemKeepsItsParsedLayout) {
    Sample sample;
    QIVInfoItem& item = AddInput(sample.box.items, "choice");
    item.format = "!button: 1 = \"A\"; 2 = \"B\"";
    // The check itself parses the layout and stores its kind in the item, so it has to run before
    // the kind is read.
    ExpectCheck(sample, "", "");
    EXPECT_EQ(item.layoutKind, LayoutKind::Button);
}

TEST_F(TreatmentCheckTest, ATrialNodeIsCheckedAtItsPlaceAndAlwaysSaysWhy) {
    Sample sample;
    CMultiVarTable context = MakeCheckContext(sample.background, {world.loop, app.Random()});
    context.SetScopes2("globals", 0, "subjects", 0);
    QIVProgram trial;
    trial.table = "contracts";
    trial.program = "x = 1;\r\ny = Profit;";

    EXPECT_FALSE(CheckNode(trial, {}, context));
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Profit"), Reported(" in program", "programm")));
    EXPECT_EQ(LastErrorLine(), 2);
    // Even a failed check must put the scopes back and leave check mode, since the caller goes on
    // using the context.
    EXPECT_EQ(DescribeScopes(context), "globals:0 subjects:0");
    EXPECT_FALSE(context.IsCheckMode());
    // The same program passes once stage, screen and box are given, because they supply the
    // subject that Profit belongs to.
    EXPECT_TRUE(CheckNode(trial, {&sample.stage, &sample.stage.activeScreen, &sample.box}, context));

    QIVMakeContractWindow offers;
    EXPECT_TRUE(CheckNode(offers, {}, context));
    // The background's active screen may not hold this window. With no enclosing node given, as
    // above, there is nothing to object to.
    EXPECT_FALSE(CheckNode(offers, {&sample.background.activeScreen}, context));
}

}  // namespace
}  // namespace murvel::test
