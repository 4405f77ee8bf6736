/*
 * Breaks the boxes of a passing treatment and compares what the treatment check then reports. Most
 * tests hand a table of cases to ExpectChecks, which builds a fresh Sample for each, applies its
 * change and compares the last message and the counters. A case without a message must pass, and
 * often stands beside a faulty one to show where a rule begins. The tests of the dialog and of the
 * slides instead alter one Sample step by step, so the order of their lines matters.
 */
#include "tests/editor/checks/check_fixture.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;

using BoxCheckTest = CheckTest;

// Ends in 1 because the sample's standard box is 0 on the same screen. A node inside the added box
// has one number more, as in "1 0 1 0".
constexpr char kAddedBox[] = "1 0 1";

// Fits boxes named "b", the name that AddBox gives. Cases that expect a bare message leave this
// out, since those texts carry no "Item" line.
std::string OfBox(std::string_view message) {
    return Reported(message, "box \"b\"");
}

TEST_F(BoxCheckTest, PlacementAndDisplayConditionSeeOnlyTheSubjectAndTheGlobals) {
    // The first case passes: Profit belongs to the subject, NumPeriods to the globals, and the
    // blanks around the expression do no harm. In the second, width and height are both wrong, and
    // the height must have the last message.
    ExpectChecks({
        {[](Sample& s) { s.box.width = " Profit + NumPeriods %"; }},
        {[](Sample& s) { s.box.width = s.box.height = "unknown p"; }, "Error in height.", "1 0 0"},
        {[](Sample& s) { s.box.right = " "; }, "Error in distance from right.", "1 0 0"},
        {[](Sample& s) { s.AddBox<QIVHeaderWindow>().displayCondition = "Period <"; },
         OfBox("Error in display condition."), kAddedBox},
        {[](Sample& s) { s.AddBox<QIVContainerWindow>().boxes.AddNew<QIVMessageWindow>().left = "unknown%"; },
         "Error in distance from left.", "1 0 1 0"},
    });
}

TEST_F(BoxCheckTest, OnlyTheDialogRefusesAnUnknownUnit) {
    Sample sample;
    CMultiVarTable context = MakeCheckContext(sample.background, {world.loop, app.Random()});
    // The dialog accepts these: a zero needs no unit, the other values end in "p" or "%".
    for (const char* width : {"0", "0.0", " 12p ", "Profit %"}) {
        sample.box.width = width;
        EXPECT_TRUE(CheckBoxFields(sample.box, context)) << width;
    }
    sample.box.width = "100";
    ExpectCheck(sample, "", "");
    EXPECT_FALSE(CheckBoxFields(sample.box, context));
    // An empty width is accepted, so this refusal comes from the display condition, a number where
    // a truth value is needed.
    sample.box.width = "";
    sample.box.displayCondition = "1";
    EXPECT_FALSE(CheckBoxFields(sample.box, context));
    EXPECT_THAT(TakeMessages(), ElementsAre("Error in width.", "Error in display condition."));
    // Neither the passes nor the refusals above may leave a scope behind in the shared context.
    EXPECT_EQ(context.ResolveScope(0), nullptr);
}

TEST_F(BoxCheckTest, HistoryHelpAndMultimedia) {
    ExpectChecks({
        {[](Sample& s) {
             auto& history = s.AddBox<QIVHistoryWindow>();
             // Both labels occur twice. The message names "z", which comes first in the list,
             // although the second "b" stands before the second "z". The path ends in -1, not in
             // an item's index.
             for (const char* label : {"z", "b", "b", "z"}) {
                 history.items.AddNew().label = label;
             }
         },
         "Label \"z\" in history box not unique.", "1 0 1 -1"},
        {[](Sample& s) { s.AddBox<QIVHelpWindow>().help = "<><Profit"; },
         "Error in help text: Error while interpreting included variable", kAddedBox},
        {[](Sample& s) { s.AddBox<QIVMultimediaWindow>().url = "<><x|1>"; },
         "Error in URL: error in expression", kAddedBox},
        {[](Sample& s) { s.AddBox<QIVMultimediaWindow>().startAfter = "x"; }, OfBox("error in start after"),
         kAddedBox},
        {[](Sample& s) { s.AddBox<QIVMultimediaWindow>().volume = "\"loud\""; }, OfBox("error in volume"),
         kAddedBox},
    });
}

TEST_F(BoxCheckTest, ContractCreation) {
    ExpectChecks({
        {[](Sample& s) {
            auto& box = s.AddBox<QIVMakeContractWindow>();
            AddInput(box.items, "price");
            box.buttons.AddNew();
            s.stage.timeoutType = TimeoutType::Always;
            // The list may show "price" because the input in the box before it declares that
            // variable.
            AddOutput(s.AddBox<QIVShowContractWindow>().items, "price");
        }},
        {[](Sample& s) { s.AddBox<QIVMakeContractWindow>().items.AddNew().label = "<>plain"; },
         Reported("In contract boxes, labels cannot contain variables.\n"
                  "(The record of the variable is not defined.)",
                  "item \"<>plain\""),
         "1 0 1 0"},
        {[](Sample& s) { s.AddBox<QIVMakeContractWindow>().numRecords = ""; },
         OfBox("Error in number of records"), kAddedBox},
        {[](Sample& s) {
             auto& box = s.AddBox<QIVMakeContractWindow>();
             AddInput(box.items, "price");
             // This button creates no record, so it does not count as the OK button that the input
             // calls for.
             box.buttons.AddNew().noRecordMadeOrSelected = true;
         },
         OfBox("If there is input to enter, an OK button is required "
               "(button without \"No record created or selected\")."),
         kAddedBox},
        {[](Sample& s) { s.background.activeScreen.boxes.AddNew<QIVMakeContractWindow>().name = "b"; },
         OfBox("Contract boxes cannot be placed in the background."), "0 6 1"},
        {[](Sample& s) {
             s.stage.timeoutType = TimeoutType::Always;
             // Even a one with a blank after it is refused, so the text counts here and not its
             // value.
             s.AddBox<QIVMakeContractWindow>().numRecords = "1 ";
         },
         OfBox("In auctions (stages with automatic timeout), you can only make ONE offer at a time."),
         kAddedBox},
        {[](Sample& s) {
             s.stage.timeoutType = TimeoutType::Always;
             s.AddBox<QIVMakeContractWindow>().buttons.AddNew().noRecordMadeOrSelected = true;
         },
         OfBox("In auction (stages with automatic timeout) you cannot place cancel buttons."), kAddedBox},
    });
}

TEST_F(BoxCheckTest, ContractListsAndChat) {
    ExpectChecks({
        {[](Sample& s) { s.AddBox<QIVShowContractWindow>().ownerVariable = "Subject"; }},
        {[](Sample& s) { s.AddBox<QIVShowContractWindow>().ownerVariable = "Seller"; },
         "The owner variable is not defined.", kAddedBox},
        {[](Sample& s) { s.AddBox<QIVShowContractWindow>().sortFields = "Period;;Period"; },
         OfBox("Error in condition"), kAddedBox},
        {[](Sample& s) { s.AddBox<QIVShowContractWindow>().condition = "x > 1"; }, "Error in condition",
         kAddedBox},
        {[](Sample& s) { s.AddBox<QIVShowContractWindow>().sortFields = "subjects.sum(\"a\")"; },
         OfBox("Error in sorting"), kAddedBox},
        {[](Sample& s) { s.AddBox<QIVShowContractWindow>().table = "offers"; },
         OfBox("Table \"offers\" not defined"), kAddedBox},
        {[](Sample& s) {
            auto& chat = s.AddBox<QIVChatterbox>();
            // Naming the input variable declares "line", which the condition may then compare with
            // a text. The next case sets no input variable, so its "line" is unknown.
            chat.inputVariable = "line";
            chat.condition = "line != \"\"";
            AddProgram(chat.programs, "contracts", "sender = Subject;");
        }},
        {[](Sample& s) { s.AddBox<QIVChatterbox>().outputText = "<><line|-1>"; },
         "Error in item: error in expression", kAddedBox},
        {[](Sample& s) { s.AddBox<QIVChatterbox>().inputLength = "x"; },
         OfBox("error in number of characters"), kAddedBox},
        {[](Sample& s) { s.AddBox<QIVChatterbox>().inputNumLines = "x"; }, OfBox("error in number of lines"),
         kAddedBox},
    });
}

TEST_F(BoxCheckTest, SlidesSeeTheRecordOfTheirSequence) {
    Sample sample;
    AddProgram(sample.background.programs, "contracts", "seconds = 1;");
    auto& sequence = sample.AddBox<QIVSlideShowWindow>().slides.AddNew<QIVSlideSequence>();
    auto& slide = sequence.slides.AddNew<QIVSlide>();
    slide.duration = "seconds";
    ExpectCheck(sample, Reported("Table \"\" not defined", "Slide Sequence"), "1 0 1 0");
    // This table exists but has no "seconds", so the fault moves from the sequence to the slide's
    // duration.
    sequence.table = "summary";
    ExpectCheck(sample, Reported("Error in duration", "Slide"), "1 0 1 0 0");
    sequence.table = "contracts";
    ExpectCheck(sample, "", "");
    slide.displayCondition = "seconds";
    ExpectCheck(sample, Reported("Error in display condition.", "Slide"), "1 0 1 0 0");
    // The repetitions cannot use the table's records, so "seconds" is unknown to them. The slide's
    // condition is still wrong, yet the sequence's own fault has to be the last message.
    sequence.repetition = "seconds";
    ExpectCheck(sample, Reported("Error in repetitions", "Slide Sequence"), "1 0 1 0");
}

}  // namespace
}  // namespace murvel::test
