// Opens a dialog over the program's front window.
#pragma once

#include <QDialog>
#include <QPointer>

#include "foundation/scope_guard.h"

namespace murvel {

// The open modal dialog, else the active window, else any visible one. Null when there is none.
QWidget* FrontWindow();

// Runs a dialog that was created with `new`, deletes it, and gives `result(dialog)` if it was accepted, else
// an empty value. A dialog on the stack would be deleted twice if its parent went away while it is open.
template <typename Dialog, typename Result>
auto RunModal(Dialog* dialog, Result result) -> decltype(result(*dialog)) {
    const QPointer<Dialog> alive(dialog);
    const ScopeGuard deleteDialog([&] { delete alive.data(); });
    if (dialog->exec() != QDialog::Accepted || alive.isNull()) {
        return {};
    }
    return result(*dialog);
}

// Whether it was accepted.
inline bool RunModal(QDialog* dialog) {
    return RunModal(dialog, [](QDialog&) { return true; });
}

}  // namespace murvel
