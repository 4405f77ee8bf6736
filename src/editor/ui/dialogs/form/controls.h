// The controls of a form. `name` becomes the widget's object name; by custom it is the keyword that the field
// has in the text format. What a control is bound to must outlive the dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <QString>

#include "calc/language/source_text.h"
#include "editor/ui/dialogs/form/part.h"

namespace murvel::form {

struct BoundText {
    BoundText(std::string& text)
        : get([&text] { return text; }), set([&text](std::string value) { text = std::move(value); }) {}

    template <class Tree>
    BoundText(SourceText<Tree>& text)
        : get([&text] { return text.Text(); }),
          set([&text](std::string value) { text = std::move(value); }) {}

    std::function<std::string()> get;
    std::function<void(std::string)> set;
};

// The index of a radio button. With any other number none is chosen.
struct BoundChoice {
    // An enumeration, or a flag whose first button means false.
    template <class Value>
    requires std::is_enum_v<Value> || std::is_same_v<Value, bool> BoundChoice(Value& value)
        : BoundChoice([&value] { return value; }, [&value](Value chosen) { value = chosen; }) {}

    template <class Get, class Set>
    BoundChoice(Get getValue, Set setValue)
        : get([getValue] { return static_cast<int>(getValue()); }),
          set([setValue](int index) { setValue(static_cast<std::invoke_result_t<Get>>(index)); }) {}

    std::function<int()> get;
    std::function<void(int)> set;
};

// For a flag whose first button means true.
BoundChoice Inverted(bool& flag);

// Entry fields. An empty label is left out.

Part Text(const QString& label, const char* name, const BoundText& text);
// At least `lineCount` lines high. They grow with the dialog.
Part Lines(const QString& label, const char* name, const BoundText& text, int lineCount = 3);
// The same in a fixed-width font, without wrapping, and the Tab key indents.
Part Program(const QString& label, const char* name, const BoundText& text, int lineCount = 18);
Part Integer(const QString& label, const char* name, int& number);
Part Real(const QString& label, const char* name, double& number);

// A text that is not among the choices is shown as none chosen, and stays until the user picks one.
Part DropDown(const QString& label, const char* name, std::string& text, std::vector<std::string> choices);

// A text with a button beside it, named `name` + "Button". `choose` gets the text and gives a new one, or
// nothing.
using Chooser = std::function<std::optional<std::string>(const std::string& text, QWidget* parent)>;
Part TextWithChooser(const QString& label, const char* name, const BoundText& text, Chooser choose);

// Buttons

Part Check(const QString& caption, const char* name, bool& flag);
// One part for each button, named `name` and its index.
Parts Radios(const char* name, const BoundChoice& choice, const std::vector<QString>& captions);
Part Button(const QString& caption, const char* name, std::function<void(QWidget* parent)> action);

// Texts that are only shown

Part Label(const QString& text);
// A labelled 8-bit text.
Part Value(const QString& label, const char* name, const std::string& text);
// An explanation, which wraps.
Part Note(const QString& text);

}  // namespace murvel::form
