/*
 * Builds the form fields that pair a text with a chooser, and runs the choosers themselves.
 * TableField is a drop-down filled from the tables offered at the place. ColorField and FontField
 * hand TextWithChooser a function that takes the current text and a parent widget, opens a modal
 * Qt dialog that starts from that text, and gives back an optional new text. The dialogs never
 * touch the draft: they see a copy or a const reference of the text, and what they return is left
 * to the field.
 */
#include "editor/ui/dialogs/forms/choosers.h"

#include <algorithm>
#include <optional>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>

#include "calc/language/text_functions.h"
#include "editor/ui/dialogs/form/controls.h"
#include "foundation/app/dialogs.h"
#include "platform/modal.h"
#include "platform/qt_conversions.h"

namespace murvel::form {
namespace {

// In pixels. It only sets how large the sample is drawn, since the size is not read back from the
// chooser.
constexpr int kSampleFontHeight = 24;

// Only red, green and blue go into the text, so an alpha value is dropped. QColor gives each as an
// int from 0 to 255, which fits the eight bits it is cast to: pure red becomes 255, 0, 0.
std::optional<std::string> ChooseColor(Color initial, QWidget* parent) {
    return RunModal(new QColorDialog(ToQColor(initial), parent), [](const QColorDialog& chooser) {
        const QColor color = chooser.selectedColor();
        return std::optional(
            ColorToText({static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                         static_cast<std::uint8_t>(color.blue())}));
    });
}

// Only the face is taken, so the chooser offers no effects: underlining has a field of its own. Nor does it
// offer a writing system, which would only thin out the list of faces.
void HideEffectsAndWritingSystem(QFontDialog& chooser) {
    // The sample stands beside the effects, and keeps the height that they gave it.
    int height = 0;
    // The effects are known by their check boxes, as the group has no public name to look for. Its
    // height is noted for the loop below.
    for (auto* group : chooser.findChildren<QGroupBox*>()) {
        if (group->findChild<QCheckBox*>() != nullptr) {
            height = std::max(height, group->sizeHint().height());
            group->hide();
        }
    }
    // This has to follow the loop above. The dialog is not on screen yet, so isVisible() would be
    // false for all groups, while isHidden() is true just for those hidden explicitly.
    for (auto* group : chooser.findChildren<QGroupBox*>()) {
        if (!group->isHidden()) {
            group->setMinimumHeight(height);
        }
    }
    for (auto* list : chooser.findChildren<QComboBox*>()) {
        list->hide();
    }
    // A label without a buddy yields null in the cast and stays.
    for (auto* label : chooser.findChildren<QLabel*>()) {
        if (qobject_cast<QComboBox*>(label->buddy()) != nullptr) {
            label->hide();
        }
    }
}

// An empty face starts the chooser at the font of the parent, which is dereferenced here and so
// must not be null.
std::optional<std::string> ChooseFace(const std::string& face, QWidget* parent) {
    QFont initial = parent->font();
    if (!face.empty()) {
        initial.setFamilies({ToQString(face)});
    }
    initial.setPixelSize(kSampleFontHeight);
    auto* chooser = new QFontDialog(parent);
    // The function that hides the effects works on Qt's own child widgets, so a native dialog
    // would show none of its changes.
    chooser->setOption(QFontDialog::DontUseNativeDialog);
    chooser->setCurrentFont(initial);
    HideEffectsAndWritingSystem(*chooser);
    return RunModal(chooser, [](const QFontDialog& chooser) {
        // A face that has no form in the program's own strings gives an empty optional. The user
        // is told, and the empty result is passed on instead of a damaged name.
        std::optional<std::string> chosen = FromQString(chooser.selectedFont().family());
        if (!chosen) {
            ShowMessage("The name of this font cannot be written in the current language.");
        }
        return chosen;
    });
}

}  // namespace

// The offer is worked out once, when the form is built, and does not follow later changes of the
// place.
Part TableField(std::string& table, const EditContext& place, TableOffer offer) {
    return DropDown("Table", "table", table, OfferedTables(place, offer));
}

// The place is captured by reference and read at each use of the chooser, so it has to outlive the
// returned part. The text is evaluated then too, which lets the chooser start at what has just
// been typed.
Part ColorField(const QString& label, const char* name, ColorText& color, const EditContext& place) {
    return TextWithChooser(label, name, color, [&place](const std::string& text, QWidget* parent) {
        CMultiVarTable context = place.variables;
        return ChooseColor(EvaluateColorText(text, context, Color()), parent);
    });
}

Part FontField(const QString& label, const char* name, std::string& face) {
    return TextWithChooser(label, name, face, ChooseFace);
}

}  // namespace murvel::form
