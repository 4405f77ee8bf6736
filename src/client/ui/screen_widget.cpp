#include "client/ui/screen_widget.h"

#include <algorithm>
#include <utility>

#include <QSignalBlocker>

#include "client/ui/controls/calculator_button.h"
#include "client/ui/controls/chat_entry.h"
#include "client/ui/controls/choice_button.h"
#include "client/ui/controls/control_button.h"
#include "client/ui/controls/decorations.h"
#include "client/ui/controls/multi_line_list_box.h"
#include "client/ui/controls/scales.h"
#include "client/ui/controls/table_list_box.h"
#include "client/ui/look.h"
#include "client/ui/text/screen_fonts.h"
#include "client/ui/text/text_label.h"
#include "client/ui/view_extensions.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

// A treatment can put a box anywhere, but Qt's widgets have their limits.
QRect GeometryOf(const Control& control) {
    static constexpr int kFarthest = 30'000;
    const auto bounded = [](int coordinate) { return std::clamp(coordinate, -kFarthest, kFarthest); };
    const Rect& rect = control.rect;
    return {bounded(rect.left), bounded(rect.top), std::max(bounded(rect.right) - bounded(rect.left), 0),
            std::max(bounded(rect.bottom) - bounded(rect.top), 0)};
}

bool IsEntry(const Control& control) {
    return control.kind == ControlKind::Entry || control.kind == ControlKind::ChatEntry;
}

template <typename Field>
void ShowInField(Field& field, const std::string& text) {
    // Setting the same text again would move the cursor.
    if (field.Value() != text) {
        const QSignalBlocker quiet(field);
        field.SetValue(text);
    }
}

}  // namespace

ScreenWidget::ScreenWidget(std::shared_ptr<CPGXView> screen, const FontOptions& fonts,
                           ViewExtensions* extensions, QWidget* parent)
    : QWidget(parent), m_screen(std::move(screen)), m_fonts(fonts), m_extensions(extensions) {
    setObjectName("screen");
    setFont(ScreenFont(fonts, FontRole::Normal));
    for (ControlId id = 0; id < std::ssize(m_screen->Controls()); ++id) {
        AddWidget(id);
    }
}

// The widgets refer to the screen's controls and boxes, so they go first.
ScreenWidget::~ScreenWidget() {
    m_screen->Close();
    qDeleteAll(m_widgets);
}

void ScreenWidget::Start() {
    FocusFirstInput();
    m_screen->AttachObserver(*this);
}

void ScreenWidget::OnControlChanged(ControlId id, ControlProperty property) {
    const Control& control = ControlOf(id);
    QWidget& widget = WidgetOf(id);
    switch (property) {
    case ControlProperty::Text: ShowText(id); break;
    case ControlProperty::Value: ShowValue(id); break;
    case ControlProperty::Enabled: widget.setEnabled(control.enabled); break;
    case ControlProperty::SelectedRow: static_cast<ListBox&>(widget).viewport()->update(); break;
    case ControlProperty::TopRow: static_cast<ListBox&>(widget).ScrollToRow(control.list.topRow); break;
    case ControlProperty::Visible:
        widget.setVisible(control.visible);
        if (const QWidget* focus = window()->focusWidget();
            focus == nullptr || focus == this || focus->isHidden()) {
            FocusFirstInput();
        }
        break;
    }
}

void ScreenWidget::OnRowsChanged(ControlId id, RowSplice splice) {
    static_cast<ListBox&>(WidgetOf(id)).OnRowsChanged(splice);
}

void ScreenWidget::OnFocusWanted(ControlId id) {
    WidgetOf(id).setFocus();
    if (auto* entry = qobject_cast<QLineEdit*>(&WidgetOf(id))) {
        entry->selectAll();
    }
}

// Tab follows the order in which the widgets are made, and each goes below the earlier ones.
void ScreenWidget::AddWidget(ControlId id) {
    const Control& control = ControlOf(id);
    QWidget& widget = *m_widgets.emplace_back(MakeWidget(id));
    widget.setObjectName(QString("control%1").arg(id));
    widget.setGeometry(GeometryOf(control));
    widget.lower();
    widget.setEnabled(control.enabled);
    if (control.font != FontRole::Normal) {
        widget.setFont(ScreenFont(m_fonts, control.font));
    }
    if (control.textColor != kTextColor) {
        SetColor(widget, QPalette::WindowText, ToQColor(control.textColor));
    }
    if (IsEntry(control)) {
        SetColor(widget, QPalette::Base, ToQColor(control.backColor.value_or(kEntryBackgroundColor)));
        widget.setContextMenuPolicy(Qt::NoContextMenu);
    } else if (control.mirrored) {
        widget.setLayoutDirection(Qt::RightToLeft);
    }

    ShowText(id);
    ShowValue(id);
    if (auto* list = qobject_cast<ListBox*>(&widget)) {
        list->OnRowsChanged({.inserted = static_cast<int>(control.list.rows.size())});
        list->ScrollToRow(control.list.topRow);
    }
    widget.setVisible(control.visible);
}

QWidget* ScreenWidget::MakeWidget(ControlId id) {
    const Control& control = ControlOf(id);
    switch (control.kind) {
    case ControlKind::Label: return new TextLabel(control.alignment, this);
    case ControlKind::RichLabel: return MakeRichLabel(control);
    case ControlKind::GroupBox: return new GroupFrame(ToQString(control.text), this);
    case ControlKind::Frame: return new BoxFrame(this);
    case ControlKind::AlertBar: return MakeAlertBar(control);
    case ControlKind::Entry: return SetUpLineEntry(id, new TextField(this));
    case ControlKind::ChatEntry: return MakeChatEntry(id);
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox: return MakeButton(id);
    case ControlKind::CalculatorButton: return MakeCalculatorButton();
    case ControlKind::Slider:
        return SetUpScale(id, new ScaleSlider(control.maximum, control.tickMarks, this));
    case ControlKind::ScrollBar: return SetUpScale(id, new ScaleScrollBar(control.maximum, this));
    case ControlKind::Table: return MakeTable(id);
    case ControlKind::ChatList: return new CMultiLineListBox(control, this);
    case ControlKind::Custom: break;
    }
    return m_extensions->MakeBoxWidget(*control.custom, this);
}

QWidget* ScreenWidget::MakeRichLabel(const Control& control) {
    if (control.scrolls) {
        return new ScrollingLabel(control.alignment, this);
    }
    return new QIVStaticRTF(control.alignment, this);
}

QWidget* ScreenWidget::MakeAlertBar(const Control& control) {
    auto* bar = new QWidget(this);
    bar->setAutoFillBackground(true);
    SetColor(*bar, QPalette::Window, ToQColor(control.backColor.value_or(kNoticeColor)));
    return bar;
}

QWidget* ScreenWidget::MakeChatEntry(ControlId id) {
    const Control& control = ControlOf(id);
    const auto send = [this, id] { m_screen->PressEnter(id); };
    if (!control.multiLine) {
        auto* entry = new ChatLineEntry(control.maxLength, this);
        connect(entry, &ChatLineEntry::EnterPressed, this, send);
        return SetUpLineEntry(id, entry);
    }
    auto* entry = new ChatTextEntry(control.maxLength, ToQtAlignment(control.alignment), this);
    connect(entry, &ChatTextEntry::EnterPressed, this, send);
    connect(entry, &ChatTextEntry::Edited, this, [this, id, entry] { m_screen->Type(id, entry->Value()); });
    return entry;
}

// A push button never takes the focus, so that the subject can type on after a click.
QWidget* ScreenWidget::MakeButton(ControlId id) {
    QAbstractButton* button = MakeControlButton(ControlOf(id), this);
    button->setFocusPolicy(ControlOf(id).kind == ControlKind::PushButton ? Qt::NoFocus : Qt::ClickFocus);
    connect(button, &QAbstractButton::clicked, this, [this, id] { m_screen->Click(id); });
    return button;
}

QWidget* ScreenWidget::MakeCalculatorButton() {
    auto* button = new CCalculatorButton(this);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QAbstractButton::clicked, this, &ScreenWidget::CalculatorWanted);
    return button;
}

QWidget* ScreenWidget::MakeTable(ControlId id) {
    auto* table = new CTableDataListBox(ControlOf(id), ScreenFont(m_fonts, FontRole::Bold), this);
    connect(table, &CTableDataListBox::RowPicked, this,
            [this, id](int row) { m_screen->SelectRow(id, row); });
    return table;
}

QWidget* ScreenWidget::SetUpLineEntry(ControlId id, TextField* entry) {
    entry->setAlignment(ToQtAlignment(ControlOf(id).alignment) | Qt::AlignVCenter);
    // Not textEdited, which leaves out some edits, such as those of an input method.
    connect(entry, &QLineEdit::textChanged, this, [this, id, entry] { m_screen->Type(id, entry->Value()); });
    return entry;
}

template <typename Bar>
QWidget* ScreenWidget::SetUpScale(ControlId id, Bar* scale) {
    if (ControlOf(id).readOnly) {
        scale->MakeReadOnly();
    }
    connect(scale, &Bar::valueChanged, this, [this, id](int position) { m_screen->Move(id, position); });
    scale->onMoveEnded = [this, id] { m_screen->EndMove(id); };
    return scale;
}

void ScreenWidget::ShowText(ControlId id) {
    const std::string& text = ControlOf(id).text;
    QWidget* widget = &WidgetOf(id);
    if (auto* label = qobject_cast<TextLabel*>(widget)) {
        label->SetText(text);
    } else if (auto* scrolling = qobject_cast<ScrollingLabel*>(widget)) {
        scrolling->SetText(text);
    } else if (auto* line = qobject_cast<TextField*>(widget)) {
        ShowInField(*line, text);
    } else if (auto* lines = qobject_cast<MultiLineField*>(widget)) {
        ShowInField(*lines, text);
    }
}

void ScreenWidget::ShowValue(ControlId id) {
    const int value = ControlOf(id).value;
    QWidget* widget = &WidgetOf(id);
    const QSignalBlocker quiet(widget);
    if (auto* choice = qobject_cast<ChoiceButton*>(widget)) {
        choice->setChecked(value != 0);
    } else if (auto* scale = qobject_cast<QAbstractSlider*>(widget)) {
        scale->setValue(value);
    }
}

// A custom box that takes keys, else the topmost entry, else a chat entry, else the screen itself.
void ScreenWidget::FocusFirstInput() {
    constexpr ControlKind kPreferred[] = {ControlKind::Custom, ControlKind::Entry, ControlKind::ChatEntry};
    for (const ControlKind kind : kPreferred) {
        QWidget* topmost = nullptr;
        for (ControlId id = 0; id < std::ssize(m_widgets); ++id) {
            QWidget* widget = m_widgets[id];
            const bool takesKeys = !widget->isHidden() && (widget->focusPolicy() & Qt::TabFocus) != 0;
            if (ControlOf(id).kind == kind && takesKeys &&
                (topmost == nullptr || widget->y() < topmost->y())) {
                topmost = widget;
            }
        }
        if (topmost != nullptr) {
            topmost->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    setFocus();
}

}  // namespace murvel
