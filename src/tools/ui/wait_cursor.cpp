/*
 * Holds an override cursor from construction to destruction, and filters the window's events to
 * show an arrow while a modal dialog blocks it.
 */
#include "tools/ui/wait_cursor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace murvel {

WaitCursor::WaitCursor(QWidget& window) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    window.installEventFilter(this);
}

WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

bool WaitCursor::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::WindowBlocked) {
        QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
    } else if (event->type() == QEvent::WindowUnblocked) {
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    }
    // The event is only observed, so the window still gets it.
    return false;
}

}  // namespace murvel
