/*
 * Lays a form out from top to bottom as a list of controls, together with the items that tell
 * which controls hold which answer. Build makes a builder for one form, finds out the form's kind
 * and lets the Put methods append element after element. They share m_labelBottom and
 * m_answerBottom, the heights reached in the two columns, and Bottom() is the lower one on the
 * screen, below which the next element starts. PutQuestion must come before Attach, because Attach
 * binds controls to the newest item.
 */
#include "clientview/forms/form_builder.h"

#include <utility>

#include "calc/language/text_functions.h"
#include "client/screen/layout/mirror.h"
#include "foundation/app/dialogs.h"
#include "foundation/text/numbers.h"
#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

// For the vertical scroll bar and the window's border.
constexpr int kUnusedWidth = 33;
constexpr int kVerticalMargin = 5;
constexpr int kRightMargin = 10;
constexpr int kNumberWidth = 80;
constexpr Size kButtonSize{120, 30};
constexpr int kButtonPadding = 8;
constexpr int kOptionButtonGap = 4;
constexpr int kMostTextLines = 1000;

QIVQuesterItem MakeAddressQuestion(std::string name, const std::string& label) {
    QIVQuesterItem question;
    question.variable = std::move(name);
    question.label = label;
    return question;
}

}  // namespace

// The setup is kept by reference and must outlive the builder, as it does within Build. m_width
// has to be set before m_columns, which is computed from it.
FormBuilder::FormBuilder(CMultiVarTable& tables, const FormSetup& setup)
    : m_tables(tables),
      m_setup(setup),
      m_width(setup.windowWidth - kUnusedWidth),
      m_columns(FormColumns::Initial(m_width, setup.direction)),
      m_labelBottom(kVerticalMargin),
      m_answerBottom(kVerticalMargin) {}

FormContents FormBuilder::Build(const QIVQuesterScreen& form, CMultiVarTable& tables,
                                const FormSetup& setup) {
    FormBuilder builder(tables, setup);
    if (const auto* address = dynamic_cast<const QIVQuesterAdress*>(&form)) {
        builder.BuildAddressForm(*address);
    } else if (const auto* questions = dynamic_cast<const QIVQuesterQuestionnaire*>(&form)) {
        // A form of any other kind gets a size but no controls.
        builder.BuildQuestionnaire(*questions);
    }
    // The title and the questions under an earlier ruler may reach further than the last columns.
    const int right = std::max(builder.m_width, builder.m_columns.wide.right);
    builder.m_form.size = {right + kRightMargin, builder.Bottom() + kVerticalMargin};
    // m_form is a member, so without the move it would be copied.
    return std::move(builder.m_form);
}

// The address form has no rulers of its own, so a fixed one made here sets its columns.
void FormBuilder::BuildAddressForm(const QIVQuesterAdress& form) {
    QIVQuesterRuler ruler;
    ruler.leftBorder = ruler.rightBorder = "15%";
    ruler.space = "10p";
    ruler.labelSize = "50%";
    m_columns = FormColumns::OfRuler(ruler, m_width, m_setup.direction);
    PutTitle("ADRESS", form.title);

    const std::pair<std::string, std::string> fields[] = {
        {strFirstName, form.firstNameText}, {strLastName, form.lastNameText}, {strAdress, form.streetText},
        {strZipCode, form.zipCodeText},     {strLocation, form.locationText}, {strTelNumber, form.telText},
        {strEmailAddress, form.emailText}};
    for (const auto& [name, label] : fields) {
        // An empty label leaves the field out of the form, and no item is made for it.
        if (!label.empty()) {
            PutTextItem(MakeAddressQuestion(name, label));
        }
    }
    if (!form.furtherExpQuestionText.empty()) {
        QIVQuesterItem question = MakeAddressQuestion(strMoreExperiments, form.furtherExpQuestionText);
        // Filled in directly, because address questions go straight to PutChoices and not through
        // PutItem, which parses the options.
        question.options = {form.furtherExpYesText, form.furtherExpNoText};
        PutChoices(question, ControlKind::RadioButton);
    }
    PutButton(form.buttonText);
}

void FormBuilder::BuildQuestionnaire(const QIVQuesterQuestionnaire& form) {
    PutTitle(form.name, form.title);
    for (const QuesterElement& element : form.elements) {
        if (const auto* ruler = dynamic_cast<const QIVQuesterRuler*>(&element)) {
            // New columns hold for the elements that follow; what is already placed stays where it
            // is.
            m_columns = FormColumns::OfRuler(*ruler, m_width, m_setup.direction);
        } else if (const auto* question = dynamic_cast<const QIVQuesterItem*>(&element)) {
            PutItem(*question);
        } else if (const auto* button = dynamic_cast<const QIVQuesterButton*>(&element)) {
            PutButton(button->name);
        }
    }
}

void FormBuilder::PutTitle(std::string name, const std::string& title) {
    m_form.name = std::move(name);
    const int size = FontSizeOf(FontRole::Title, m_setup.fontSize);
    const int lines = MeasureLines(title, m_columns.wide.Width(), FontRole::Title);
    // The height comes from the number of lines and not from the measured pixels: two lines at
    // size 20 take 2 * (20 + 5) + 1 = 51.
    const Rect rect = m_columns.wide.At(Bottom() + kGap, lines * (size + size / 4) + 1);
    PutText(title, rect, LeadingEdge(), FontRole::Title);
    // The next element adds its own gap, so 2 * 8 = 16 pixels stay free below the title.
    MoveBothTo(rect.bottom + kGap);
}

// A form has one send button; of several, the last stands. It grows for a caption that would be cut off.
void FormBuilder::PutButton(const std::string& caption) {
    ControlList& controls = m_form.controls;
    if (m_form.button != kNoControl) {
        // Hidden and not removed, because items refer to their controls by position, and a removal
        // would shift the later ones.
        controls.SetVisible(m_form.button, false);
    }
    const auto [left, right] = m_columns.answer;
    const int top = Bottom() + kGap;
    const int needed = m_setup.measurer.MeasureTextWidth(caption, FontRole::Normal) + 2 * kButtonPadding;
    // A caption 140 wide needs 140 + 16 = 156 and gets it, while one of 50 stays at the usual 120.
    // The wide column is the limit. The extra width goes to the left, as the right edge is fixed
    // to the answer column.
    const int width = std::max(kButtonSize.width, std::min(needed, m_columns.wide.Width()));
    const Rect rect = HorizontalSpan{right - width, right}.At(top, kButtonSize.height);
    m_form.button = controls.Add({.kind = ControlKind::PushButton,
                                  .rect = MirrorHorizontal(m_setup.direction, left, right, rect),
                                  .text = caption,
                                  .visible = true});
    m_form.sentNotice = controls.Add(
        {.rect = {0, top, right, rect.bottom}, .text = "... >>> ...", .alignment = Alignment::Right});
    // Moving one column is enough, since Bottom() takes the greater of the two.
    m_answerBottom = rect.bottom;
}

void FormBuilder::PutItem(QIVQuesterItem question) {
    // The question is a copy, so what the parsing sets stays out of the form.
    question.ParseOptions();
    // Without a variable there is nothing to answer, and the item is a heading or a plain text.
    // With one, `input` decides between a question and a value that is only shown.
    if (question.variable.empty()) {
        if (question.type == QuestionType::RadioLineHeader) {
            PutRadioLineHeader(question, !question.longFormat);
        } else {
            PutTextLine(question);
        }
    } else if (question.input) {
        PutInput(question);
    } else if (question.type == QuestionType::Number) {
        PutValueLine(question);
    } else {
        ShowMessage("Internal error: PutItem with non number non input item.");
    }
}

void FormBuilder::PutInput(const QIVQuesterItem& question) {
    // Text and RadioLine have a separate method for the long format. PutChoices and
    // PutOptionButtons look at longFormat themselves, and a number has the same field either way.
    const bool isLong = question.longFormat;
    switch (question.type) {
    case QuestionType::Number: PutNumberItem(question); break;
    case QuestionType::Text: isLong ? PutLongTextItem(question) : PutTextItem(question); break;
    case QuestionType::Radio: PutChoices(question, ControlKind::RadioButton); break;
    case QuestionType::RadioLine: isLong ? PutLongRadioLine(question) : PutRadioLine(question); break;
    case QuestionType::Button: PutOptionButtons(question); break;
    case QuestionType::CheckBox: PutChoices(question, ControlKind::CheckBox); break;
    case QuestionType::Slider: PutScale(question, ControlKind::Slider); break;
    case QuestionType::ScrollBar: PutScale(question, ControlKind::ScrollBar); break;
    case QuestionType::RadioLineHeader: PutRadioLineHeader(question, false); break;
    }
}

void FormBuilder::PutTextLine(const QIVQuesterItem& question) {
    // The text spans both columns, so both move. If it ends at 100, they go to 108 and the next
    // element starts at 116.
    MoveBothTo(PutLabel(ExpandInserts(question.label, m_tables), m_columns.wide, Bottom() + kGap) + kGap);
}

void FormBuilder::PutValueLine(const QIVQuesterItem& question) {
    const int top = Bottom() + kGap;
    m_labelBottom = PutLabel(ExpandInserts(question.label, m_tables), m_columns.label, top);
    // The value's box is as high as the label, so the label alone decides where the next element
    // starts. No item is added, as there is no answer to send.
    m_answerBottom = top;
    // Evaluated once, while the form is built; a later change in the tables does not alter the
    // text.
    const double value = EvaluateExpressionText(question.variable, m_tables, 0);
    PutText(FormatRoundedToStep(value, question.resolution), m_columns.answer.At(top, m_labelBottom - top),
            LeadingEdge());
}

// Places the label, leaves m_answerBottom where the first answer control belongs and adds an item
// that has no controls yet. With the top at 100 and a label down to 140, the controls begin at 100
// for Beside and at 140 for Below.
void FormBuilder::PutQuestion(const QIVQuesterItem& question, AnswerPlace place) {
    const std::string label = ExpandInserts(question.label, m_tables);
    const int top = Bottom() + kGap;
    m_labelBottom = PutLabel(label, m_columns.label, top);
    m_answerBottom = place == AnswerPlace::Below ? m_labelBottom : top;
    m_form.items.push_back({.name = question.AnswerName(),
                            .label = m_setup.measurer.PlainText(label),
                            .emptyAllowed = question.emptyAllowed,
                            .range = {question.min, question.max, question.resolution}});
}

void FormBuilder::PutNumberItem(const QIVQuesterItem& question) {
    PutQuestion(question, AnswerPlace::Beside);
    const HorizontalSpan span{m_columns.answer.left, m_columns.answer.left + kNumberWidth};
    Attach(AnswerKind::Number, MakeEntry(span.At(m_answerBottom, FieldHeight()), FontRole::Bold));
    m_answerBottom += FieldHeight();
}

void FormBuilder::PutTextItem(const QIVQuesterItem& question) {
    PutQuestion(question, AnswerPlace::Beside);
    Attach(AnswerKind::Line, MakeEntry(m_columns.answer.At(m_answerBottom, FieldHeight()), FontRole::Bold));
    m_answerBottom += FieldHeight();
}

void FormBuilder::PutLongTextItem(const QIVQuesterItem& question) {
    constexpr int kBorders = 5;
    PutQuestion(question, AnswerPlace::Beside);
    // A count of 0 or less still gives a field of one line.
    const int lines = std::clamp(question.numTextLines, 1, kMostTextLines);
    // For 3 lines at font size 16 this is 3 * 20 + 4 + 5 = 69.
    const int height = lines * LineHeight() + m_setup.fontSize / 4 + kBorders;
    // The field takes the full width, so it must start at Bottom(), here the label's lower edge,
    // although the question was put with Beside.
    Control field = MakeEntry(m_columns.wide.At(Bottom(), height), FontRole::Normal);
    field.multiLine = true;
    // Read before the field is moved from in the next statement.
    m_answerBottom = field.rect.bottom;
    Attach(AnswerKind::Lines, std::move(field));
}

void FormBuilder::PutChoices(const QIVQuesterItem& question, ControlKind kind) {
    PutQuestion(question, PlaceOf(question));
    // Long options get the full width, which is free because PlaceOf has put them below the label.
    // Both must go by longFormat, or the options would cover the label.
    const HorizontalSpan span = question.longFormat ? m_columns.wide : m_columns.answer;
    for (const std::string& option : question.options) {
        Attach(kind == ControlKind::RadioButton ? AnswerKind::Radio : AnswerKind::CheckBoxes,
               {.kind = kind,
                .rect = span.At(m_answerBottom, LineHeight()),
                .text = option,
                .mirrored = m_setup.direction == ReadingDirection::RightToLeft},
               option);
        m_answerBottom += LineHeight();
    }
}

void FormBuilder::PutOptionButtons(const QIVQuesterItem& question) {
    PutQuestion(question, PlaceOf(question));
    const HorizontalSpan span = question.longFormat ? m_columns.wide : m_columns.answer;
    for (const std::string& option : question.options) {
        Attach(AnswerKind::OptionButtons,
               {.kind = ControlKind::PushButton,
                .rect = span.At(m_answerBottom, FieldHeight()),
                .text = option,
                .font = FontRole::Button},
               option);
        // The gap also follows the last button, so the next question starts 4 + 8 = 12 pixels
        // below it if the label is not longer.
        m_answerBottom += FieldHeight() + kOptionButtonGap;
    }
}

int FormBuilder::PutLabel(const std::string& text, HorizontalSpan span, int top) {
    // The height is measured at the same width and role with which the label is shown, so that no
    // line is cut off.
    const Rect rect = span.At(top, m_setup.measurer.MeasureRichHeight(text, span.Width(), FontRole::Normal));
    m_form.controls.Add({.kind = ControlKind::RichLabel,
                         .rect = rect,
                         .text = text,
                         .alignment = LeadingEdge(),
                         .visible = true});
    return rect.bottom;
}

void FormBuilder::PutText(std::string text, Rect rect, Alignment alignment, FontRole font) {
    m_form.controls.Add(
        {.rect = rect, .text = std::move(text), .alignment = alignment, .font = font, .visible = true});
}

// Needs an item from PutQuestion, since it works on the last one.
void FormBuilder::Attach(AnswerKind kind, Control control, std::string option) {
    CQVQuestionnaireItem& item = m_form.items.back();
    // The first control fixes the item's kind and starting point; further ones only add to it.
    if (item.kind == AnswerKind::None) {
        item.kind = kind;
        // Taken before the Add below, so the count is the position that this control is about to
        // get.
        item.firstControl = m_form.controls.Count();
    }
    if (kind == AnswerKind::Radio) {
        // The first button's position serves as the group number, which keeps the radio buttons of
        // different questions apart.
        control.group = item.firstControl;
    }
    control.visible = true;
    // One entry for each attached control, empty where the control stands for no option, so the
    // entries follow the order of the controls.
    item.options.push_back(std::move(option));
    m_form.controls.Add(std::move(control));
}

int FormBuilder::MeasureLines(std::string_view text, int width, FontRole font) const {
    // An empty text is measured as one line. The lower limit of 1 keeps the division below from
    // dividing by zero.
    const int lineHeight = std::max(m_setup.measurer.MeasureTextHeight({}, width, font), 1);
    // Half a line is added to round to the nearest count: a height of 47 with lines of 16 gives
    // (47 + 8) / 16 = 3, where plain division would give 2.
    return (m_setup.measurer.MeasureTextHeight(text, width, font) + lineHeight / 2) / lineHeight;
}

Control FormBuilder::MakeEntry(Rect rect, FontRole font) const {
    return {.kind = ControlKind::Entry, .rect = rect, .alignment = LeadingEdge(), .font = font};
}

int FormBuilder::FieldHeight() const {
    constexpr int kBorders = 3;
    // At font size 16 a field is 20 + 4 + 3 = 27 high.
    return LineHeight() + m_setup.fontSize / 4 + kBorders;
}

}  // namespace murvel
