// The building block of the edit dialogs. A dialog is written as a table of parts, each bound to a field of
// the draft that it edits:
//
//     Rows({
//         Text("Variable", "variable", item.variable),
//         Check("Input", "input", item.input),
//         Text("Minimum", "min", item.min).ShownIf(IsSet(item.input)),
//     })
//
// Controls write to their fields at once. After every click the whole form is brought up to date from the
// fields, so rules are plain functions of the draft. controls.h and layouts.h make the parts.
#pragma once

#include <functional>
#include <vector>

class QAbstractButton;
class QLabel;
class QWidget;

namespace murvel::form {

using Action = std::function<void()>;
using Condition = std::function<bool()>;

inline Condition IsSet(const bool& flag) {
    return [&flag] { return flag; };
}

// A handle on widgets that are not yet placed. Put it into exactly one layout part or dialog.
struct Part {
    struct Cell {
        QLabel* label = nullptr;
        QWidget* widget = nullptr;
        // Takes the room of the label too.
        bool isWide = false;
    };

    // Side by side.
    std::vector<Cell> cells;
    // Each brings a widget up to date.
    std::vector<Action> updates;
    // Each stores an entry that can only be judged when it is complete, or says what is wrong with it.
    std::vector<Condition> finishers;

    // A hidden part keeps its room, so that nothing moves under the pointer.
    Part ShownIf(Condition condition) const;
    Part EnabledIf(Condition condition) const;
    // Runs after a button of this part has stored its state.
    Part OnClick(const Action& action) const;
    // Lets a control begin in the column of the labels.
    Part Wide() const;

    // Takes over the updates and finishers of a part that is placed inside this one.
    void Adopt(const Part& inner);
    std::vector<QWidget*> Widgets() const;
};

using Parts = std::vector<Part>;

// Runs the action whenever the user works the button, by mouse or by key.
void WhenClicked(QAbstractButton& button, const Action& action);

}  // namespace murvel::form
