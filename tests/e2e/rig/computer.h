// One computer of the lab: a display of its own, one of our programs on it, and the person in front of it.
// Whatever names something on the screen waits until that is there, and else throws with all that is shown.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QSize>
#include <QString>

#include "tests/e2e/rig/child_process.h"
#include "tests/e2e/rig/screen_reader.h"
#include "tests/e2e/rig/virtual_display.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {

class Computer {
public:
    // The program sees nothing of our environment but the search path, and the sanitizers' options that the
    // command has.
    Computer(QString name, Command command, QSize screenSize, ScreenReader& reader);

    const QString& Name() const { return m_name; }

    // Returns when the program shows a window.
    void Start();
    // Another program, or the same with other options, in this place from now on.
    void Start(Command command);
    // Leaves it no time to tidy up, as a kill -9 does.
    void Crash();
    // Until the program has ended by itself, with success. For a program that was asked to quit.
    void AwaitQuit();

    // For what has no name, such as a place in a plot.
    VirtualDisplay& Display() { return m_display; }

    // An element whose name begins with the text. One with exactly that name is preferred.
    Element Await(const QString& text);
    // Until the label has this value to its right.
    void AwaitValue(const QString& label, const QString& value);
    // The first element of that role: "slider".
    Element AwaitRole(const QString& role);
    // Until the elements fulfil the condition, which `what` describes.
    void AwaitThat(const QString& what, const std::function<bool(const std::vector<Element>&)>& condition);
    // The same for something that the program does elsewhere: in a file, or in pixels.
    void AwaitCondition(const QString& what, const std::function<bool()>& condition);

    // A button or menu entry with exactly this caption.
    void Click(const QString& caption);
    // The same for a radio button or check box.
    void Choose(const QString& caption);
    // Clicks the button of a dialog and waits until the dialog is gone.
    void Answer(const QString& caption);
    // Clicks into the entry nearest to the label and types over what it holds.
    void Enter(const QString& label, const QString& text);

private:
    using Finder = std::function<const Element*(const std::vector<Element>&)>;
    Element AwaitElement(const QString& what, const Finder& find);

    QString m_name;
    Command m_command;
    ScreenReader& m_reader;
    TempFolder m_home;
    VirtualDisplay m_display;
    std::optional<ChildProcess> m_program;
};

}  // namespace murvel::test
