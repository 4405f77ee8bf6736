/*
 * Finds the window over which a new dialog should open, so that a dialog opened from another one
 * lies above it.
 */
#include "platform/modal.h"

#include <QApplication>

namespace murvel {

QWidget* FrontWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Popups and tool tips are top-level widgets too, but of another window type.
        if (window->isVisible() && window->windowType() == Qt::Window) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace murvel
