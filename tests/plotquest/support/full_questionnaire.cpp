#include "plotquest/node_classes.h"
#include "tests/plotquest/support/full_documents.h"

namespace murvel::test {
namespace {

void AddQuestionForm(QIVQuester& questionnaire) {
    auto& form = questionnaire.forms.AddNew<QIVQuesterQuestionnaire>();
    form.name = "The \"first\" {form}";
    form.title = "About you";
    form.program = "Seen = 1;\r\nParticipate = Seen;";

    auto& ruler = form.elements.AddNew<QIVQuesterRuler>();
    ruler.leftBorder = "-1p";
    ruler.rightBorder = "2%";
    ruler.space = "3p";
    ruler.labelSize = "40%";

    auto& question = form.elements.AddNew<QIVQuesterItem>();
    question.label = "Your\r\nchoice";
    question.variable = "Seen * 2";
    question.type = QuestionType::RadioLineHeader;
    question.input = false;
    question.longFormat = question.emptyAllowed = true;
    question.min = -0.3;
    question.max = 1e20;
    question.resolution = 0.1;
    question.numTextLines = 4;
    question.spaceAroundMiddle = 5;
    question.optionsText = "a; b\r\n\"c\"\r\n";
    question.ParseOptions();

    form.elements.AddNew<QIVQuesterButton>().name = "Next";
}

void AddAddressForm(QIVQuester& questionnaire) {
    auto& form = questionnaire.forms.AddNew<QIVQuesterAdress>();
    form.name = "Receipt";
    form.title = "Who are you?";
    form.firstNameText = "Given name";
    form.lastNameText = "Family name";
    form.streetText = "Road";
    form.zipCodeText = "Code";
    form.locationText = "City";
    form.telText = "Phone";
    form.emailText = "Mail";
    form.furtherExpQuestionText = "Once\r\nmore?";
    form.furtherExpYesText = "Gladly";
    form.furtherExpNoText = "Never";
    form.buttonText = "Send";
    form.helpLabel = "Note";
    form.helpText = "Private.\r\n\r\nReally.";

    auto& column = form.elements.AddNew<QIVQuesterItem>();
    column.variable = "ShowUpFee";
    column.type = QuestionType::Number;
    column.input = false;
}

}  // namespace

QIVQuester MakeFullQuestionnaire() {
    QIVQuester questionnaire;
    AddQuestionForm(questionnaire);
    AddAddressForm(questionnaire);
    questionnaire.forms.AddNew<QIVQuesterQuestionnaire>().name = "End";
    return questionnaire;
}

}  // namespace murvel::test
