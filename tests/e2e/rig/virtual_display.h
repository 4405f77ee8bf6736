// An X server of our own, with its mouse and keyboard. It runs no window manager.
#pragma once

#include <memory>

#include <xcb/xcb.h>

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include "tests/e2e/rig/child_process.h"

namespace murvel::test {

class VirtualDisplay {
public:
    explicit VirtualDisplay(QSize size);

    // The value for DISPLAY.
    const QString& Name() const { return m_name; }

    // Each returns once the X server has the events, which may be before the program has handled them.
    // A press gives the keyboard to the window below the pointer, as a window manager would.
    void Click(QPoint point);
    void Drag(QPoint from, QPoint to);
    void MovePointer(QPoint point);
    void Type(const QString& text);
    // In xdotool's spelling: "Return", "ctrl+a", "F5".
    void PressKey(const QString& key);

    QImage Grab() const;

private:
    void FocusWindowAt(QPoint point);
    void Send(const QStringList& xdotoolWords);

    QSize m_size;
    ChildProcess m_server;
    QString m_name;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_connection;
    xcb_window_t m_root = XCB_NONE;
};

}  // namespace murvel::test
