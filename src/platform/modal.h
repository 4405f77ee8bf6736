// Opens a dialog over the program's front window.
#pragma once

#include <QDialog>
#include <QPointer>

#include "foundation/scope_guard.h"

namespace murvel {

// The open modal dialog, else the active window, else any visible one. Null when there is none.
QWidget* FrontWindow();

// Runs a dialog that was created with `new`, deletes it, and gives `answer(dialog)`, in which the dialog's
// result() is what `exec` returned; an empty value if the dialog went away while it was open. A dialog on the
// stack would be deleted twice if its parent went away while it is open.
template <typename Dialog, typename Answer>
auto RunModalForAnswer(Dialog* dialog, Answer answer) -> decltype(answer(*dialog)) {
    const QPointer<Dialog> alive(dialog);
    const ScopeGuard deleteDialog([&] { delete alive.data(); });
    dialog->exec();
    if (alive.isNull()) {
        return {};
    }
    return answer(*dialog);
}

// The same, for a dialog that is accepted or not: `result(dialog)` if it was accepted, else an empty value.
template <typename Dialog, typename Result>
auto RunModal(Dialog* dialog, Result result) -> decltype(result(*dialog)) {
    using Value = decltype(result(*dialog));
    return RunModalForAnswer(dialog, [&result](Dialog& closed) -> Value {
        if (closed.result() != QDialog::Accepted) {
            return {};
        }
        return result(closed);
    });
}

// Whether it was accepted.
inline bool RunModal(QDialog* dialog) {
    return RunModal(dialog, [](QDialog&) { return true; });
}

}  // namespace murvel
