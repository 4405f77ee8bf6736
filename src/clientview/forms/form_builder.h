// Lays a question form or the address form out as plain controls, from the top down.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "client/screen/layout/mirror.h"
#include "client/screen/text_measurer.h"
#include "clientview/forms/form_columns.h"
#include "clientview/forms/questionnaire_item.h"
#include "plotquest/questionnaire/quester_forms.h"

namespace murvel {

class CMultiVarTable;

struct FormSetup {
    TextMeasurer& measurer;
    int windowWidth = 0;
    int fontSize = 0;
    // That of the language of the subject's texts.
    ReadingDirection direction = ReadingDirection::LeftToRight;
};

struct FormContents {
    // Under which the answers are sent.
    std::string name;
    ControlList controls;
    std::vector<CQVQuestionnaireItem> items;
    // The send button and the text that takes its place; the last form usually has neither.
    ControlId button = kNoControl;
    ControlId sentNotice = kNoControl;
    Size size;
};

class FormBuilder {
public:
    // Inserts and shown values are evaluated in `tables`.
    static FormContents Build(const QIVQuesterScreen& form, CMultiVarTable& tables, const FormSetup& setup);

private:
    // Between one question and the next.
    static constexpr int kGap = 8;

    // Where the controls of a question begin: beside its label, or below it.
    enum class AnswerPlace { Beside, Below };

    FormBuilder(CMultiVarTable& tables, const FormSetup& setup);

    void BuildAddressForm(const QIVQuesterAdress& form);
    void BuildQuestionnaire(const QIVQuesterQuestionnaire& form);
    void PutTitle(std::string name, const std::string& title);
    void PutButton(const std::string& caption);
    void PutItem(QIVQuesterItem question);
    void PutInput(const QIVQuesterItem& question);

    void PutTextLine(const QIVQuesterItem& question);
    void PutValueLine(const QIVQuesterItem& question);
    void PutQuestion(const QIVQuesterItem& question, AnswerPlace place);
    void PutNumberItem(const QIVQuesterItem& question);
    void PutTextItem(const QIVQuesterItem& question);
    void PutLongTextItem(const QIVQuesterItem& question);
    void PutChoices(const QIVQuesterItem& question, ControlKind kind);
    void PutOptionButtons(const QIVQuesterItem& question);

    // In form_builder_scales.cpp
    void PutRadioLineHeader(const QIVQuesterItem& question, bool withLabel);
    void PutRadioLine(const QIVQuesterItem& question);
    void PutLongRadioLine(const QIVQuesterItem& question);
    void PutRadioRow(const QIVQuesterItem& question, HorizontalSpan span, int top);
    void PutScale(const QIVQuesterItem& question, ControlKind kind);
    int PutEndTexts(const QIVQuesterItem& question);

    // Returns the label's bottom.
    int PutLabel(const std::string& text, HorizontalSpan span, int top);
    void PutText(std::string text, Rect rect, Alignment alignment, FontRole font = FontRole::Normal);
    // Adds a control of the last question.
    void Attach(AnswerKind kind, Control control, std::string option = {});

    int MeasureLines(std::string_view text, int width, FontRole font) const;
    int Bottom() const { return std::max(m_labelBottom, m_answerBottom); }
    void MoveBothTo(int y) { m_labelBottom = m_answerBottom = y; }
    int LineHeight() const { return m_setup.fontSize + m_setup.fontSize / 4; }
    int FieldHeight() const;
    Alignment LeadingEdge() const { return MirrorAlignment(m_setup.direction, Alignment::Left); }
    Control MakeEntry(Rect rect, FontRole font) const;

    static AnswerPlace PlaceOf(const QIVQuesterItem& question) {
        return question.longFormat ? AnswerPlace::Below : AnswerPlace::Beside;
    }

    CMultiVarTable& m_tables;
    const FormSetup& m_setup;
    int m_width;
    FormColumns m_columns;
    // The next free y in each column.
    int m_labelBottom;
    int m_answerBottom;
    FormContents m_form;
};

}  // namespace murvel
