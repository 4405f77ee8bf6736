/*
 * Builds one Qt widget for each control of a questionnaire form and keeps the two in step. The
 * control's id is the index into both m_form->Controls() and m_widgets, and the signal handlers
 * capture it. Typing and moving a scale only pass the new value to the form. A click can change
 * other controls too, so Click afterwards copies visibility and checked state back to all widgets.
 */
#include "clientview/ui/forms/form_widget.h"

#include <algorithm>

#include "client/document/client_doc.h"
#include "client/ui/controls/choice_button.h"
#include "client/ui/controls/control_button.h"
#include "client/ui/controls/scales.h"
#include "client/ui/text/measure_rtf.h"
#include "client/ui/text/screen_fonts.h"
#include "client/ui/text/text_label.h"
#include "platform/qt_conversions.h"
#include "platform/text_fields.h"

namespace murvel {
namespace {

// Returns the label as a QWidget so that MakeWidget can create and fill it in one expression.
QWidget* WithText(TextLabel* label, const std::string& text) {
    label->SetText(text);
    return label;
}

// A question's scroll bar goes only by its arrows, the arrow keys and its handle: a click beside the handle,
// and the page keys, leave it where it is. On a treatment's screen they move it by one.
QAbstractSlider* MakeQuestionScrollBar(int maximum) {
    auto* bar = new ScaleScrollBar(maximum, nullptr);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar](int action) {
        // Qt emits this signal when the slider position has moved but the value has not. Setting
        // the position back cancels the step: at value 40 with a page of 10, the position goes
        // from 50 back to 40 and valueChanged is not emitted.
        if (action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub) {
            bar->setSliderPosition(bar->value());
        }
    });
    return bar;
}

}  // namespace

// The parent must not be null, since its window's width determines the layout.
FormWidget::FormWidget(CClientDoc& document, QWidget* parent) : QScrollArea(parent) {
    const FontOptions& fonts = document.App().Options().fonts;
    QIVMeasureRTF measurer(fonts);
    const FormSetup setup{.measurer = measurer,
                          .windowWidth = parent->window()->width(),
                          .fontSize = fonts.size,
                          .direction = ReadingDirectionOf(document.App().IsLeftToRight())};
    m_form = std::make_unique<CQuesterView>(document, document.GetQuestionnaire(),
                                            document.GetQuestionnaireIndex(), setup);
    setObjectName("form");
    setFrameShape(QFrame::NoFrame);
    setWidget(new QWidget);
    widget()->resize(m_form->GetSize().width, m_form->GetSize().height);

    // Ids must be taken in ascending order from 0, because each widget is appended and later found
    // by its id.
    for (ControlId id = 0; id < std::ssize(m_form->Controls()); ++id) {
        const Control& control = m_form->Controls()[id];
        QWidget& made = *m_widgets.emplace_back(MakeWidget(id));
        // The widget is made without a parent and is owned by the scrolled one from here on.
        // setParent also hides it, so setVisible has to come later.
        made.setParent(widget());
        made.setObjectName(QString("control%1").arg(id));
        made.setFont(ScreenFont(fonts, control.font));
        made.setGeometry(ToQRect(control.rect));
        made.setContextMenuPolicy(Qt::NoContextMenu);
        made.setLayoutDirection(control.mirrored ? Qt::RightToLeft : Qt::LeftToRight);
        made.setVisible(control.visible);
    }
}

// Only an entry field gets the focus: on a radio button it would look like a suggestion.
void FormWidget::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    // Once a widget in the form has had the focus, showing the form again does not move it.
    if (focusWidget() == nullptr) {
        const std::vector<Control>& controls = m_form->Controls();
        const auto entry = std::ranges::find(controls, ControlKind::Entry, &Control::kind);
        // Only the first entry field counts, and only if it fits without scrolling. With a height
        // of 480, a field that ends at 500 leaves the focus to the form itself.
        const bool inSight = entry != controls.end() && entry->rect.bottom <= height();
        (inSight ? m_widgets[entry - controls.begin()] : this)->setFocus();
    }
}

QWidget* FormWidget::MakeWidget(ControlId id) {
    const Control& control = m_form->Controls()[id];
    switch (control.kind) {
    case ControlKind::RichLabel: return WithText(new QIVStaticRTF(control.alignment), control.text);
    case ControlKind::Entry: return MakeEntry(id);
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox: return MakeButton(id);
    case ControlKind::Slider:
        return SetUpScale(id, new ScaleSlider(control.maximum, control.tickMarks, nullptr));
    case ControlKind::ScrollBar: return SetUpScale(id, MakeQuestionScrollBar(control.maximum));
    // Kinds without a case of their own appear as plain text.
    default: return WithText(new TextLabel(control.alignment), control.text);
    }
}

QWidget* FormWidget::MakeEntry(ControlId id) {
    const Control& control = m_form->Controls()[id];
    if (control.multiLine) {
        auto* field = new MultiLineField;
        // Otherwise the Tab key would insert a tab into the answer instead of going on to the next
        // control.
        field->setTabChangesFocus(true);
        field->document()->setDocumentMargin(2);
        field->document()->setDefaultTextOption(QTextOption(ToQtAlignment(control.alignment)));
        connect(field, &QPlainTextEdit::textChanged, this,
                [this, id, field] { m_form->Type(id, field->Value()); });
        return field;
    }
    auto* field = new TextField;
    field->setAlignment(ToQtAlignment(control.alignment) | Qt::AlignVCenter);
    // Reports the whole text after each change, so the form needs no separate step to collect the
    // answers.
    connect(field, &QLineEdit::textChanged, this, [this, id, field] { m_form->Type(id, field->Value()); });
    return field;
}

QWidget* FormWidget::MakeButton(ControlId id) {
    QAbstractButton* button = MakeControlButton(m_form->Controls()[id], nullptr);
    connect(button, &QAbstractButton::clicked, this, [this, id] { Click(id); });
    return button;
}

QWidget* FormWidget::SetUpScale(ControlId id, QAbstractSlider* scale) {
    scale->setFocusPolicy(Qt::StrongFocus);
    // Fires only when the value changes, so a click that leaves the handle in place does not reach
    // the form.
    connect(scale, &QAbstractSlider::valueChanged, this,
            [this, id](int position) { m_form->Move(id, position); });
    return scale;
}

void FormWidget::Click(ControlId id) {
    m_form->Click(id);
    // The form must have handled the click first, since this loop reads the result, such as a
    // radio button that went off because another was chosen.
    for (ControlId other = 0; other < std::ssize(m_widgets); ++other) {
        const Control& control = m_form->Controls()[other];
        m_widgets[other]->setVisible(control.visible);
        if (auto* choice = qobject_cast<ChoiceButton*>(m_widgets[other])) {
            // setChecked does not emit clicked, so this cannot call Click again.
            choice->setChecked(control.value != 0);
        }
    }
    if (m_form->IsDone()) {
        setCursor(Qt::WaitCursor);
    }
}

}  // namespace murvel
