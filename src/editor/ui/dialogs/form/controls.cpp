/*
 * Makes the building blocks of a dialog's form, each a Part with its captions and widgets and the
 * functions that tie them to a value. Text fields, check boxes, radio buttons and drop-down lists
 * write to the value as the user changes them, whereas number fields write only when their
 * finisher runs. Text fields, check boxes and radio buttons are filled by their updates, so these
 * must run once before the form is shown. Values bound by reference have to outlive the widgets.
 */
#include "editor/ui/dialogs/form/controls.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "editor/edits/number_entry.h"
#include "foundation/app/dialogs.h"
#include "platform/qt_conversions.h"
#include "platform/text_fields.h"

namespace murvel::form {
namespace {

constexpr int kTabWidthInBlanks = 4;
constexpr int kFieldWidthInCharacters = 10;
constexpr int kChosenTextWidthInCharacters = 18;

// Qt's own size hints ignore the font, and are too large for a dialog with many fields.
template <class Field>
class SizedField : public Field {
public:
    // The line count matters to multi-line fields alone; others take their height from Qt.
    explicit SizedField(int lineCount = 1) : m_lineCount(lineCount) {}

    QSize sizeHint() const override { return minimumSizeHint(); }

    QSize minimumSizeHint() const override {
        const QFontMetrics metrics = this->fontMetrics();
        const int width = kFieldWidthInCharacters * metrics.averageCharWidth();
        if constexpr (std::is_same_v<Field, MultiLineField>) {
            const int margin = this->frameWidth() + qRound(this->document()->documentMargin()) + 1;
            // With a line spacing of 15, a frame of 1 and a document margin of 4, three lines need
            // 3 * 16 + 2 * 6 = 60 pixels.
            return {width, m_lineCount * (metrics.lineSpacing() + 1) + 2 * margin};
        } else {
            // The call names the base class because this class's own sizeHint() leads back here
            // and would never end.
            return {width, Field::sizeHint().height()};
        }
    }

private:
    int m_lineCount;
};

Part Labelled(const QString& label, const char* name, QWidget* widget) {
    widget->setObjectName(name);
    QLabel* caption = nullptr;
    if (!label.isEmpty()) {
        caption = NewPlainLabel(label);
        // A buddy lets the caption's shortcut key move the focus to the field. With an empty label
        // the caption stays null.
        caption->setBuddy(widget);
    }
    Part part;
    part.cells.push_back({caption, widget});
    return part;
}

template <class Field>
Part BindText(const QString& label, const char* name, Field* field, const BoundText& text) {
    Part part = Labelled(label, name, field);
    // The field is also the connection's context, so the connection ends with it.
    QObject::connect(field, &Field::textChanged, field, [field, text] { text.set(field->Value()); });
    part.updates.emplace_back([field, text] {
        // A field that already shows the value is left alone, and its cursor with it.
        if (const std::string value = text.get(); value != field->Value()) {
            // Without the blocker, SetValue would emit textChanged and write the value straight
            // back.
            const QSignalBlocker blocker(field);
            field->SetValue(value);
            if constexpr (std::is_base_of_v<QLineEdit, Field>) {
                // Setting the text leaves the cursor at its end, which would scroll the start of a
                // long text out of sight.
                field->setCursorPosition(0);
            }
        }
    });
    return part;
}

// The number is only read back when its text was changed, because printing may have rounded it.
template <class Number>
Part BindNumber(const QString& label, const char* name, Number& number, std::string_view kind,
                std::optional<Number> (*parse)(std::string_view)) {
    auto* field = new SizedField<TextField>;
    const std::string shown = FormatNumberField(number);
    field->SetValue(shown);
    const std::string message = fmt::format("Please enter {} for \"{}\".", kind, label.toStdString());

    Part part = Labelled(label, name, field);
    // `original` is the number from when the field was made. If the first text is typed in again,
    // that number returns, even after an earlier run has stored another.
    part.finishers.emplace_back([=, &number, original = number] {
        // If 1/3 is shown as 0.333 and left so, the exact 1/3 is kept; 0.3330 would be parsed as a
        // new number.
        const std::optional<Number> entered = field->Value() == shown ? original : parse(field->Value());
        if (!entered) {
            // On a wrong entry the bound number stays as it was, and the text is selected so that
            // typing replaces it.
            field->setFocus();
            field->selectAll();
            ShowMessage(message);
            return false;
        }
        number = *entered;
        return true;
    });
    return part;
}

void ShowChoice(QButtonGroup& group, int index) {
    if (QAbstractButton* chosen = group.button(index)) {
        const QSignalBlocker blocker(chosen);
        chosen->setChecked(true);
    } else if (QAbstractButton* checked = group.checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // for a moment. This is how an index without a button, such as -1, shows no choice at all.
        group.setExclusive(false);
        checked->setChecked(false);
        group.setExclusive(true);
    }
}

}  // namespace

// For a pair of options whose first stands for true: a set flag gives index 0, and choosing index
// 1 clears it.
BoundChoice Inverted(bool& flag) {
    return {[&flag] { return !flag; }, [&flag](bool isSecond) { flag = !isSecond; }};
}

Part Text(const QString& label, const char* name, const BoundText& text) {
    return BindText(label, name, new SizedField<TextField>, text);
}

Part Lines(const QString& label, const char* name, const BoundText& text, int lineCount) {
    auto* field = new SizedField<MultiLineField>(lineCount);
    // Tab moves on to the next field here. Program does not set this, so there the key types a
    // tab.
    field->setTabChangesFocus(true);
    return BindText(label, name, field, text);
}

namespace {

// The system's fixed font, unless fontconfig gives one that Qt does not take for fixed pitch (some
// "Mono" families have wider glyphs): then the first fixed-pitch family that we install.
QFont ProgramFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const char* family : {"DejaVu Sans Mono", "Liberation Mono"}) {
        // QFontInfo tells about the font really in use, not the one asked for. The test comes
        // before each replacement, so a good system font is kept; the last family is taken
        // untested.
        if (QFontInfo(font).fixedPitch()) {
            break;
        }
        font.setFamily(family);
    }
    return font;
}

}  // namespace

Part Program(const QString& label, const char* name, const BoundText& text, int lineCount) {
    auto* field = new SizedField<MultiLineField>(lineCount);
    QFont font = ProgramFont();
    // The system's fixed font may come in another size, so the size of the dialog's own font is
    // taken over. The tab stops below are measured from this font and must come after it.
    font.setPointSizeF(field->font().pointSizeF());
    field->setFont(font);
    field->setLineWrapMode(QPlainTextEdit::NoWrap);
    field->setTabStopDistance(kTabWidthInBlanks * QFontMetricsF(font).horizontalAdvance(' '));
    return BindText(label, name, field, text);
}

Part Integer(const QString& label, const char* name, int& number) {
    return BindNumber(label, name, number, "an integer", ParseIntegerField);
}

Part Real(const QString& label, const char* name, double& number) {
    return BindNumber(label, name, number, "a number", ParseRealField);
}

Part DropDown(const QString& label, const char* name, std::string& text, std::vector<std::string> choices) {
    auto* list = new QComboBox;
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Shows a present text that is not among the choices. No entry is selected then, and the text
    // stays as it is until the user picks one.
    list->setPlaceholderText(ToQString(text));
    for (const std::string& choice : choices) {
        list->addItem(ToQString(choice));
    }
    const auto chosen = std::ranges::find(choices, text);
    list->setCurrentIndex(chosen == choices.end() ? -1 : static_cast<int>(chosen - choices.begin()));
    // Connected only now, because filling the list and setting its index also send this signal.
    // The search above had to come first too, since the choices are moved away here.
    QObject::connect(list, &QComboBox::currentIndexChanged, list,
                     [&text, choices = std::move(choices)](int index) {
                         if (index >= 0) {
                             text = choices[index];
                         }
                     });
    return Labelled(label, name, list);
}

// The button hands the present text to the chooser. No result means no change; a result goes to
// the bound text, and the update made by Text brings it into the field.
Part TextWithChooser(const QString& label, const char* name, const BoundText& text, Chooser choose) {
    Part part = Text(label, name, text);
    auto* button = new QToolButton;
    button->setText("...");
    button->setObjectName(QString(name) + "Button");
    WhenClicked(*button, [button, text, choose = std::move(choose)] {
        if (const std::optional<std::string> chosen = choose(text.get(), button)) {
            text.set(*chosen);
        }
    });

    // The field must be fetched before the pair takes its place in the cell. The caption's buddy
    // and the update go on pointing to the field itself.
    QWidget* field = part.cells.front().widget;
    field->setMinimumWidth(kChosenTextWidthInCharacters * field->fontMetrics().averageCharWidth());
    auto* pair = new QWidget;
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins({});
    layout->addWidget(field);
    layout->addWidget(button);
    part.cells.front().widget = pair;
    return part;
}

Part Check(const QString& caption, const char* name, bool& flag) {
    auto* box = new QCheckBox(caption);
    WhenClicked(*box, [box, &flag] { flag = box->isChecked(); });
    Part part = Labelled({}, name, box);
    part.updates.emplace_back([box, &flag] { box->setChecked(flag); });
    return part;
}

Parts Radios(const char* name, const BoundChoice& choice, const std::vector<QString>& captions) {
    auto* group = new QButtonGroup;
    Parts parts;
    for (const QString& caption : captions) {
        // The position among the captions serves as the button's id, as the index passed to the
        // choice, and as the end of its object name.
        const int index = static_cast<int>(parts.size());
        auto* button = new QRadioButton(caption);
        group->addButton(button, index);
        WhenClicked(*button, [choice, index] { choice.set(index); });
        parts.push_back(Labelled({}, fmt::format("{}{}", name, index).c_str(), button));
    }
    // The group belongs to the first button and is destroyed with it, so there must be at least
    // one caption.
    group->setParent(group->button(0));
    // One update serves the whole group, so only the first part carries it.
    parts.front().updates.emplace_back([group, choice] { ShowChoice(*group, choice.get()); });
    return parts;
}

Part Button(const QString& caption, const char* name, std::function<void(QWidget* parent)> action) {
    auto* button = new QPushButton(caption);
    // The Enter key stays with OK.
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The button is passed on as the parent, so that the action can open a dialog over this one.
    WhenClicked(*button, [button, action = std::move(action)] { action(button); });
    return Labelled({}, name, button);
}

Part Label(const QString& text) {
    return Labelled({}, "", NewPlainLabel(text));
}

Part Value(const QString& label, const char* name, const std::string& text) {
    QLabel* value = NewPlainLabel(ToQString(text));
    // However long the text, it must not push the dialog off the screen.
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return Labelled(label, name, value);
}

Part Note(const QString& text) {
    QLabel* note = NewPlainLabel(text);
    // A wrapped label grows in height rather than widening the dialog.
    note->setWordWrap(true);
    return Labelled({}, "", note);
}

}  // namespace murvel::form
