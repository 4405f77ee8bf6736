/*
 * Drives the questionnaire checker and compares exact messages, with the place of the fault where
 * there is one. The fixture holds three forms: an address form, a question form with a button and
 * a closing form. Many tests edit these shared objects step by step, so an expectation often
 * depends on the edits above it. One helper checks the whole questionnaire and the other a single
 * node; both hand their result to the same comparison.
 */
#include "editor/checks/questionnaire_check.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "tests/calc/support/table_notation.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

QIVQuesterItem& AddQuestion(NodeList<QuesterElement>& elements, QuestionType type, std::string variable,
                            bool input = true) {
    auto& item = elements.AddNew<QIVQuesterItem>();
    item.type = type;
    item.variable = std::move(variable);
    item.input = input;
    return item;
}

class QuestionnaireCheckTest : public AppTest {
protected:
    QuestionnaireCheckTest() {
        database.SetClockAndGenerator({world.loop, app.Random()});
        form.name = "Survey";
        form.elements.AddNew<QIVQuesterButton>();
        last.name = "Thanks";
    }

    // "ok", or the path and the last message.
    std::string Check() {
        // The path counts from zero, outermost first: "1 5" is element 5 of form 1. It stays empty
        // when the fault belongs to no form, which leaves a bare ": ".
        CLevelCounter path;
        const bool passed = CheckQuestionnaire(questionnaire, database, path);
        return Outcome(passed, fmt::format("{}: ", fmt::join(path.Counters(), " ")));
    }

    std::string CheckInDialog(QIVStageTreeItem& node) {
        CMultiVarTable context = MakeQuestionnaireContext(database);
        return Outcome(CheckQuesterNode(node, context), "");
    }

    std::string Outcome(bool passed, const std::string& place) {
        const std::vector<std::string> messages = TakeMessages();
        // A pass must be silent and a failure must leave a message. A breach is recorded here,
        // whatever the caller compares afterwards.
        EXPECT_EQ(messages.empty(), passed);
        return messages.empty() ? "ok" : place + messages.back();
    }

    CMultiVarTable database;
    QIVQuester questionnaire;
    // Members are initialised in the order of declaration, so questionnaire must stay above these
    // references. Their own order fixes the form numbers: address 0, form 1, last 2.
    QIVQuesterAdress& address = questionnaire.forms.AddNew<QIVQuesterAdress>();
    QIVQuesterQuestionnaire& form = questionnaire.forms.AddNew<QIVQuesterQuestionnaire>();
    QIVQuesterQuestionnaire& last = questionnaire.forms.AddNew<QIVQuesterQuestionnaire>();
};

TEST_F(QuestionnaireCheckTest, QuestionFormsNeedNamesOfTheirOwn) {
    address.name = "Survey";
    EXPECT_EQ(Check(), "ok");
    // The address form shared this name without complaint, but two question forms may not. The
    // path counts from zero and the message from one, hence 2 and "form 3".
    last.name = "Survey";
    EXPECT_EQ(Check(), "2: The name of form 3 (Survey) is not unique.");
    form.name = "";
    EXPECT_EQ(Check(), "1: The questionnaire must have a name.");
    questionnaire.forms.Clear();
    EXPECT_EQ(Check(), ": There must be at least one question form.");
}

TEST_F(QuestionnaireCheckTest, EveryFormButTheLastShowsOneButton) {
    QIVQuesterItem& choice = AddQuestion(form.elements, QuestionType::Button, "choice");
    EXPECT_EQ(Check(), "1: The form 2 (Survey) has more than one button.");

    const std::string noButton = "1: The form 2 (Survey) has no button.";
    // This removes the fixture's button, so only choice can serve as one. It then needs both a
    // non-blank option text and a variable name.
    form.elements.TakeAt(0);
    choice.optionsText = " \r\n";
    EXPECT_EQ(Check(), noButton);
    choice.optionsText = "Go";
    EXPECT_EQ(Check(), "ok");
    choice.variable = "";
    EXPECT_EQ(Check(), noButton);

    // Form 1 becomes the last one and holds nothing but choice. Without a variable it did not
    // count as the button a middle form needs, yet the last form is refused because of it.
    questionnaire.forms.TakeAt(2);
    EXPECT_EQ(Check(), "1: The last form may not contain a button.");
}

TEST_F(QuestionnaireCheckTest, FormsReadTheSessionTableAndEarlierPrograms) {
    form.program = "Participate = if(Subject > MoneyEarned, Participate, 0); total = FinalProfit;";
    QIVQuesterItem& shown = AddQuestion(last.elements, QuestionType::Number, "total + bonus", false);
    EXPECT_EQ(Check(), "2 0: In questionnaire \"Thanks\", error in expression \"total + bonus\".");

    const std::string tables = "globals: Period | 1; session: Subject bonus | 1 5 | 2 6";
    database = MakeContext(tables);
    EXPECT_EQ(Check(), "ok");
    // The check must leave the caller's tables unchanged, although the program of form assigns to
    // Participate and total.
    EXPECT_EQ(Describe(database), tables);

    shown.variable = "";
    last.program = "x = globals.find(Period);";
    EXPECT_EQ(Check(), "2: Error in progrm in questionnaire \"Thanks\".");
}

TEST_F(QuestionnaireCheckTest, AnswersOfOneFormNeedNamesOfTheirOwn) {
    for (const char* variable : {"", "", "age", "Age"}) {
        AddQuestion(form.elements, QuestionType::Text, variable);
    }
    AddQuestion(last.elements, QuestionType::Text, "age");
    EXPECT_EQ(Check(), "ok");
    // Names clash within one form, even across question types. The button has place 0 and the four
    // questions 1 to 4, so this one is 5.
    AddQuestion(form.elements, QuestionType::Number, "age");
    EXPECT_EQ(Check(), "1 5: In questionnaire \"Survey\", the name of variable \"age\" is not unique.");
}

TEST_F(QuestionnaireCheckTest, TheAddressFormHoldsOnlyColumnsOfThePaymentFile) {
    const std::string why = " (Items are used for paymentfile.)";
    QIVQuesterItem& item = AddQuestion(address.elements, QuestionType::Text, "");
    // The ruler is not allowed here either, but it stands second and is reported only once the
    // item before it passes.
    address.elements.AddNew<QIVQuesterRuler>();
    EXPECT_EQ(Check(), "0 0: Only numbers are allowed in address screens." + why);
    item.type = QuestionType::Number;
    EXPECT_EQ(Check(), "0 0: Item in address screens must have a variable name." + why);
    item.variable = "MoneyToPay";
    EXPECT_EQ(Check(), "0 0: Only output items are allowed in address screens." + why);
    item.input = false;
    EXPECT_EQ(Check(), "0 1: Only items are allowed in address screens." + why);
}

TEST_F(QuestionnaireCheckTest, TheAddressFormNeedsItsAnswersAndItsButton) {
    const std::string needs = "If you want to ask whether the subject wants to participate in further "
                              "experiments, you have to provide a text for the answer ";
    // Several texts are blank at once to show the order: the answer "yes" comes before "no", and
    // both come before the button label.
    address.buttonText = address.furtherExpNoText = "";
    EXPECT_EQ(CheckInDialog(address), needs + "\"no\"..");
    address.furtherExpYesText = "";
    EXPECT_EQ(CheckInDialog(address), needs + "\"yes\".");
    // Without a question no answers are required, so the blank button label finally comes to
    // light.
    address.furtherExpQuestionText = "";
    EXPECT_EQ(CheckInDialog(address), "The button must have a label.");
}

TEST_F(QuestionnaireCheckTest, TheDialogOfAQuestionCountsItsOptions) {
    const std::string onlyNumbers = "Only numbers and radiolineheaders can be non input items.";
    // Blank lines are not counted as options: "a\r\n\r\nb" gives two texts and a single space
    // gives none. A header must have exactly two as an output, while three pass as an input.
    const struct {
        QuestionType type;
        bool input;
        const char* options;
        std::string outcome;
    } cases[] = {
        {QuestionType::Number, false, "", "ok"},
        {QuestionType::Text, false, "", onlyNumbers},
        {QuestionType{9}, true, "", onlyNumbers},
        {QuestionType::RadioLineHeader, false, "a\r\n\r\nb", "ok"},
        {QuestionType::RadioLineHeader, false, "a\nb\nc",
         "Radiolineheaders must have two text lines in the Options field."},
        {QuestionType::RadioLineHeader, true, "a\nb\nc", "ok"},
        {QuestionType::RadioLine, true, "a", "Long radiolines must have two option texts."},
        {QuestionType::CheckBox, true, " ", "Checkboxes must have at least one option text."},
    };
    for (const auto& [type, input, options, outcome] : cases) {
        QIVQuesterItem& item = AddQuestion(form.elements, type, "", input);
        item.longFormat = true;
        item.optionsText = options;
        EXPECT_EQ(CheckInDialog(item), outcome) << options;
    }
}

TEST_F(QuestionnaireCheckTest, TheDialogsOfRulersAndButtons) {
    QIVQuesterRuler ruler;
    ruler.labelSize = "61";
    EXPECT_EQ(CheckInDialog(ruler), "Error in labelsize. Give a number and unit (p or %).");
    QIVQuesterButton button;
    button.name = "";
    EXPECT_EQ(CheckInDialog(button), "The button must have a name.");
}

}  // namespace
}  // namespace murvel::test
