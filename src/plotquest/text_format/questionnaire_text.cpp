/*
 * Writes a questionnaire as text and reads it back, using the same Describe functions for both
 * directions. The path leads from DescribeQuestionnaire to the forms and on to their elements,
 * with QuestionnaireFormats supplying the keyword and function for each class. Question types and
 * option lists have helpers of their own. Errors are reported to the import file and not returned,
 * so a caller must ask that file whether the reading failed.
 */
#include "plotquest/text_format/questionnaire_text.h"

#include "model/text_format/text_block.h"
#include "plotquest/questionnaire/quester_elements.h"
#include "plotquest/questionnaire/quester_forms.h"

namespace murvel {
namespace {

// Shared by the format table and the check in DescribeAddressForm, which must agree on it.
constexpr std::string_view kQuestionKeyword = "item";
// The position is the number of the QuestionType: "slider" stands at index 6, as Slider is 6. The
// order must follow the enum.
constexpr std::string_view kQuestionTypes[] = {"number",   "text",   "radio",     "radioline",      "button",
                                               "checkbox", "slider", "scrollbar", "radiolineheader"};

void DescribeQuestionType(TextBlock& block, QuestionType& type) {
    // A loaded question can have a type number outside the table, such as 9, and the second
    // argument is the word for that case.
    constexpr ChoiceWords kChoices{kQuestionTypes, "UNKNOWN"};
    const std::optional<std::string> word =
        block.ChoiceWord("type", kChoices.WordFor(static_cast<int>(type)));
    if (!word) {
        return;
    }
    if (const std::optional<int> value = kChoices.ValueOf(*word)) {
        type = static_cast<QuestionType>(*value);
    } else {
        // The question keeps the type it had.
        block.In().ReportError("unknown type option: " + *word);
    }
}

void WriteOptions(QIVExportFile& out, const QIVQuesterItem& question) {
    out.WriteKeyword("texts");
    out.OpenBlock();
    // Each option ends with a semicolon, the last one too, because ReadOptions insists on it. The
    // options Yes and No are written as "Yes"; "No"; between the braces.
    for (const std::string& option : question.options) {
        out.WriteQuoted(option);
        out.WriteSemicolon();
    }
    out.CloseBlock();
}

void ReadOptions(QIVImportFile& in, QIVQuesterItem& question) {
    if (!in.TryReadOpenBrace()) {
        in.ReportError("text option must be placed in curly brackets.");
    }
    // The failure test comes first, so that after an error, even a missing opening brace, no
    // further option is read.
    while (!in.HasFailed() && !in.TryReadCloseBrace()) {
        const std::optional<std::string> option = in.ReadQuotedString();
        if (!option) {
            in.ReportError("text option not readable (possibly due to missing \").");
            return;
        }
        // Fills the edited text and the list together, so ParseOptions need not run after an
        // import. Yes and No give the text "Yes\r\nNo\r\n" and a list of two.
        question.optionsText += *option + "\r\n";
        question.options.push_back(*option);
        if (!in.TryReadSemicolon()) {
            in.ReportError("text options must be separated by semicolons.");
        }
    }
}

void DescribeQuestion(TextBlock& block, QIVQuesterItem& question) {
    block.String("label", question.label);
    block.Word("variable", question.variable);
    DescribeQuestionType(block, question.type);
    block.Flag("input", question.input);
    block.Flag("longformat", question.longFormat);
    block.Flag("emptyallowed", question.emptyAllowed);
    block.Real("min", question.min);
    block.Real("max", question.max);
    block.Real("inc", question.resolution);
    block.Integer("numtextlines", question.numTextLines);
    // A gap of 0 is left out of the export, which loses nothing, as a new question starts with 0.
    if (block.WritesIf(question.spaceAroundMiddle != 0)) {
        block.Integer("spacearoundmiddleradiobutton", question.spaceAroundMiddle);
    }
    // An import takes the block whenever it is there, while an export writes it only for a
    // question that has options.
    if (block.Takes("texts")) {
        ReadOptions(block.In(), question);
    } else if (!block.IsReading() && !question.options.empty()) {
        WriteOptions(block.Out(), question);
    }
}

void DescribeRuler(TextBlock& block, QIVQuesterRuler& ruler) {
    block.Word("leftborder", ruler.leftBorder);
    block.Word("rightborder", ruler.rightBorder);
    block.Word("space", ruler.space);
    block.Word("labelsize", ruler.labelSize);
}

void DescribeButton(TextBlock& block, QIVQuesterButton& button) {
    block.String("name", button.name);
}

void DescribeQuestionForm(TextBlock& block, QIVQuesterQuestionnaire& form) {
    block.String("title", form.title);
    block.Program(form.program);
    block.Children(form.elements);
}

void DescribeAddressForm(TextBlock& block, QIVQuesterAdress& form) {
    block.String("title", form.title);
    block.String("firstnametext", form.firstNameText);
    block.String("lastnametext", form.lastNameText);
    block.String("streettext", form.streetText);
    block.String("zipcodetext", form.zipCodeText);
    block.String("locationtext", form.locationText);
    block.String("teltext", form.telText);
    block.String("emailtext", form.emailText);
    block.Lines("furtherexpquestiontext", form.furtherExpQuestionText);
    block.String("furtherexpyestext", form.furtherExpYesText);
    block.String("furtherexpnotext", form.furtherExpNoText);
    block.String("buttontext", form.buttonText);
    block.String("helplabel", form.helpLabel);
    block.Lines("helptext", form.helpText);
    // The list could also hold rulers and buttons, but an import takes only questions.
    if (const std::string* keyword = block.UnknownKeyword();
        keyword == nullptr || *keyword == kQuestionKeyword) {
        // When writing there is no unknown keyword, so the null pointer lets an export list its
        // elements whatever their class.
        block.Children(form.elements);
    }
}

void DescribeQuestionnaire(TextBlock& block, QIVQuester& questionnaire) {
    block.Children(questionnaire.forms);
    // This must follow the call for the children, because only a keyword that matched none of the
    // forms is an error.
    if (const std::string* keyword = block.UnknownKeyword()) {
        block.In().ReportError("Unknown screen type: " + *keyword);
    }
}

// Apart from those of treatments, where "item" and "button" mean other classes.
const NodeFormats& QuestionnaireFormats() {
    static const NodeFormats formats = {
        UnnamedFormat<QIVQuesterItem>(kQuestionKeyword, DescribeQuestion),
        UnnamedFormat<QIVQuesterRuler>("ruler", DescribeRuler),
        UnnamedFormat<QIVQuesterButton>("button", DescribeButton),
        NamedFormat<QIVQuesterQuestionnaire>("questionnaire", DescribeQuestionForm, Heading::Free),
        NamedFormat<QIVQuesterAdress>("adress", DescribeAddressForm, Heading::Free),
    };
    return formats;
}

}  // namespace

void WriteQuestionnaireText(QIVExportFile& out, const QIVQuester& questionnaire) {
    // ImportDocumentText consumes this word to choose the reader, so ReadQuestionnaireText begins
    // after it.
    out.WriteToken(kQuestionnairesKeyword);
    out.WriteQuoted("");
    // The Describe functions take a mutable object because they also read into it, hence ForExport
    // around the const questionnaire.
    TextBlock::Write(out, QuestionnaireFormats(),
                     [&](TextBlock& block) { DescribeQuestionnaire(block, ForExport(questionnaire)); });
}

QIVQuester ReadQuestionnaireText(QIVImportFile& in) {
    QIVQuester questionnaire;
    TextBlock::Read(in, QuestionnaireFormats(),
                    [&](TextBlock& block) { DescribeQuestionnaire(block, questionnaire); });
    // After an error this still returns the forms read up to that point.
    return questionnaire;
}

}  // namespace murvel
