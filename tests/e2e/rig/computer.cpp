/*
 * Plays a person at a computer: a program runs on a display of its own, is read through the screen
 * reader and is worked with clicks and keys. Each wait ends in AwaitCondition, which polls until
 * the condition holds and throws when the program ends or patience runs out. Actions first await
 * their element, then click the centre of its rectangle. Start must come before any of them, and
 * again after Crash.
 */
#include "tests/e2e/rig/computer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/qt_conversions.h"
#include "tests/e2e/rig/await.h"

namespace murvel::test {
namespace {

using Elements = std::vector<Element>;

// The result points into the vector that was passed, or is null, so it must not outlive that
// reading of the screen.
template <typename Predicate>
const Element* FindIf(const Elements& elements, Predicate predicate) {
    const auto found = std::ranges::find_if(elements, predicate);
    return found != elements.end() ? &*found : nullptr;
}

// An exact name wins over a longer one wherever they stand: "File" finds "File" even if "File
// name" comes first. The prefix match serves labels whose end varies.
const Element* FindNamed(const Elements& elements, const QString& text) {
    const Element* exact = FindIf(elements, [&](const Element& each) { return each.name == text; });
    return exact != nullptr
               ? exact
               : FindIf(elements, [&](const Element& each) { return each.name.startsWith(text); });
}

// The role keeps a plain label with the same text from being clicked.
const Element* FindButton(const Elements& elements, const QString& caption) {
    return FindIf(elements, [&](const Element& each) {
        return each.name == caption && (each.role == "push button" || each.role == "menu item");
    });
}

// A mark's caption is its own name, or else the label that begins nearest to it.
const Element* FindMark(const Elements& elements, const QString& caption) {
    const Element* nearest = nullptr;
    int least = std::numeric_limits<int>::max();
    for (const Element& label : elements) {
        for (const Element& mark : elements) {
            const int distance = (mark.rect.topLeft() - label.rect.topLeft()).manhattanLength();
            const bool isMark = mark.role == "check box" || mark.role == "radio button";
            // A mark that bears the caption itself is also compared with itself, at distance 0,
            // which nothing can beat. Otherwise, with a label at 40,10 and marks at 20,10 and
            // 20,30, the distances are 20 and 40, and the first mark is taken.
            if (label.name == caption && isMark && distance < least) {
                nearest = &mark;
                least = distance;
            }
        }
    }
    return nearest;
}

const Element* FindEntry(const Elements& elements, const QString& labelText) {
    const Element* label = FindNamed(elements, labelText);
    if (label == nullptr) {
        return nullptr;
    }
    // Height alone decides: for a label at y 100, an entry at y 98 beats one at y 130, however far
    // to the right it is. Entries that end left of the label's start are passed over below, and
    // the first of two equals stays.
    const auto distance = [&](const Element& entry) { return std::abs(entry.rect.y() - label->rect.y()); };
    const Element* nearest = nullptr;
    for (const Element& each : elements) {
        if (each.isEntry && each.rect.right() > label->rect.left() &&
            (nearest == nullptr || distance(each) < distance(*nearest))) {
            nearest = &each;
        }
    }
    return nearest;
}

// The value must begin beyond the label's centre and cover its middle height. A label at 10,20 of
// size 100x20 has its centre at 59,29, so a value fits if it starts at x 60 or later and spans y
// 29.
bool IsRightOf(const QRect& value, const QRect& label) {
    return value.left() > label.center().x() && value.top() <= label.center().y() &&
           value.bottom() >= label.center().y();
}

QString Describe(const Elements& elements) {
    QString text;
    for (const Element& each : elements) {
        text += QString("\n  %1 \"%2\" at %3,%4 %5x%6")
                    .arg(each.role, each.name + each.contents)
                    .arg(each.rect.x())
                    .arg(each.rect.y())
                    .arg(each.rect.width())
                    .arg(each.rect.height());
    }
    return text;
}

}  // namespace

Computer::Computer(QString name, Command command, QSize screenSize, ScreenReader& reader)
    : m_name(std::move(name)), m_command(std::move(command)), m_reader(reader), m_display(screenSize) {
    // Starts empty rather than as a copy of ours, so that the tester's own desktop settings and
    // home do not reach the program.
    QProcessEnvironment environment;
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    environment.insert("LANG", "C.UTF-8");
    environment.insert("HOME", PathToQString(m_home.Path()));
    // A runtime directory has to belong to its user alone, or programs complain about it or refuse
    // it.
    std::filesystem::permissions(m_home.Path(), std::filesystem::perms::owner_all);
    environment.insert("XDG_RUNTIME_DIR", PathToQString(m_home.Path()));
    environment.insert("DISPLAY", m_display.Name());
    m_reader.Prepare(environment);
    // These are read from the command's own environment, which is replaced as a whole right after
    // the loop.
    for (const char* key : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (m_command.environment.contains(key)) {
            environment.insert(key, m_command.environment.value(key));
        }
    }
    m_command.environment = environment;
}

void Computer::Start() {
    // A former process is destroyed before the new one starts, while the home folder and the
    // display stay, as after a real crash.
    m_program.emplace(m_command);
    AwaitThat("a window", [](const Elements& elements) { return !elements.empty(); });
}

void Computer::Start(Command command) {
    // The environment made in the constructor is carried over; whatever the new command brings as
    // its own is dropped.
    command.environment = m_command.environment;
    m_command = std::move(command);
    Start();
}

void Computer::Crash() {
    m_program->Kill();
}

void Computer::AwaitQuit() {
    m_program->AwaitSuccess();
}

Element Computer::Await(const QString& text) {
    return AwaitElement(text, [&](const Elements& elements) { return FindNamed(elements, text); });
}

// The label may match by its beginning, but the value must match whole: "4.0" is not found in
// "14.0". Both come from the same reading, so an old label is never paired with a new value.
void Computer::AwaitValue(const QString& label, const QString& value) {
    AwaitThat(label + " " + value, [&](const Elements& elements) {
        const Element* named = FindNamed(elements, label);
        return named != nullptr && std::ranges::any_of(elements, [&](const Element& each) {
                   return each.name == value && IsRightOf(each.rect, named->rect);
               });
    });
}

Element Computer::AwaitRole(const QString& role) {
    return AwaitElement("a " + role, [&](const Elements& elements) {
        return FindIf(elements, [&](const Element& each) { return each.role == role; });
    });
}

void Computer::AwaitThat(const QString& what, const std::function<bool(const Elements&)>& condition) {
    AwaitCondition(what, [&] {
        const Elements elements = m_reader.Read(m_program->Id());
        // An empty reading counts as not yet, so a condition about something being absent cannot
        // hold merely because nothing was read.
        return !elements.empty() && condition(elements);
    });
}

void Computer::AwaitCondition(const QString& what, const std::function<bool()>& condition) {
    // The end of the program cuts the wait short and is a failure here, so an intended end needs
    // AwaitQuit instead.
    if (Eventually([&] { return !m_program->IsRunning() || condition(); }) && m_program->IsRunning()) {
        return;
    }
    const QString state =
        m_program->IsRunning() ? "It shows:" + Describe(m_reader.Read(m_program->Id())) : "It has ended.";
    throw std::runtime_error(QString("%1 waited in vain for: %2\n%3\n%4")
                                 .arg(m_name, what, state, m_program->TakeErrors())
                                 .toStdString());
}

void Computer::Click(const QString& caption) {
    const Element button = AwaitElement(
        "the button " + caption, [&](const Elements& elements) { return FindButton(elements, caption); });
    m_display.Click(button.rect.center());
}

void Computer::Choose(const QString& caption) {
    const Element mark = AwaitElement("the choice " + caption,
                                      [&](const Elements& elements) { return FindMark(elements, caption); });
    m_display.Click(mark.rect.center());
}

void Computer::Answer(const QString& caption) {
    const auto findDialog = [](const Elements& elements) {
        return std::ranges::find(elements, "dialog", &Element::role);
    };
    const Element button = AwaitElement("a dialog with the button " + caption, [&](const Elements& elements) {
        const auto dialog = findDialog(elements);
        // The search begins at the dialog, so a button of the same caption listed before it is
        // skipped. Without a dialog the range is empty and the wait goes on.
        const auto found = std::find_if(dialog, elements.end(), [&](const Element& each) {
            return each.name == caption && each.role == "push button";
        });
        return found != elements.end() ? &*found : nullptr;
    });
    m_display.Click(button.rect.center());
    // Returns once no dialog is left, so that the next click does not land on one that is still
    // closing.
    AwaitThat("the dialog's end", [&](const Elements& all) { return findDialog(all) == all.end(); });
}

void Computer::Enter(const QString& label, const QString& text) {
    const auto find = [&](const Elements& elements) { return FindEntry(elements, label); };
    m_display.Click(AwaitElement("the entry " + label, find).rect.center());
    // Selects what is there, so that the typed text replaces it rather than joining it.
    m_display.PressKey("ctrl+a");
    m_display.Type(text);
    // Waits for the keys to arrive before a following click can overtake them. The entry is looked
    // up anew in each reading, and one that reformats its input would never match.
    AwaitThat(text + " in the entry " + label, [&](const Elements& elements) {
        const Element* entry = find(elements);
        return entry != nullptr && entry->contents == text;
    });
}

Element Computer::AwaitElement(const QString& what, const Finder& find) {
    Element element;
    AwaitThat(what, [&](const Elements& elements) {
        const Element* found = find(elements);
        if (found != nullptr) {
            // Copied, since the pointer dies with the reading when this try ends.
            element = *found;
        }
        return found != nullptr;
    });
    return element;
}

}  // namespace murvel::test
