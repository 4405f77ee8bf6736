/*
 * Starts an X server without a screen, and operates it in two ways: through its own xcb connection
 * for pictures, focus and settings, and through xdotool for the mouse and keyboard. The
 * constructor waits for the server's display number, since both ways need the name made from it.
 * Clicks and drags first give the window under the pointer the input focus, so that a later Type()
 * or PressKey() reaches it.
 */
#include "tests/e2e/rig/virtual_display.h"

#include <cstdint>
#include <stdexcept>

#include "platform/xcb_reply.h"
#include "tests/e2e/rig/await.h"

namespace murvel::test {
namespace {

// The server picks a free display and prints its number when it is ready.
Command ServerCommand(QSize size) {
    // Descriptor 1 is the standard output, from which the constructor reads the number. The screen
    // has 24 bits of colour, which Grab() relies on. Without -noreset, the server would reset
    // itself whenever its last client disconnects.
    return {.program = "Xvfb",
            .arguments = {"-displayfd", "1", "-screen", "0",
                          QString("%1x%2x24").arg(size.width()).arg(size.height()), "-dpi", "96", "-noreset",
                          "-nolisten", "tcp", "-extension", "GLX"}};
}

QStringList MoveTo(QPoint point) {
    return {"mousemove", QString::number(point.x()), QString::number(point.y())};
}

}  // namespace

VirtualDisplay::VirtualDisplay(QSize size)
    : m_size(size),
      m_server(ServerCommand(size)),
      m_name(":" + m_server.AwaitLine()),
      m_connection(xcb_connect(qPrintable(m_name), nullptr), xcb_disconnect) {
    // xcb_connect() returns a connection object even when it fails, so the error has to be asked
    // for.
    if (xcb_connection_has_error(m_connection.get()) != 0) {
        throw std::runtime_error("The display " + m_name.toStdString() + " cannot be opened.");
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
    // xdotool presses and releases a key in two steps. On a busy machine the release may come late enough
    // for the server to repeat the key, and "20" arrives as "220", or Ctrl+A as "a".
    const std::uint32_t repeatMode = XCB_AUTO_REPEAT_MODE_OFF;
    const auto noRepeat =
        xcb_change_keyboard_control_checked(m_connection.get(), XCB_KB_AUTO_REPEAT_MODE, &repeatMode);
    // The check waits until the server has handled the request, so the setting is in force before
    // any key is sent. No error comes back as null.
    if (Own(xcb_request_check(m_connection.get(), noRepeat))) {
        throw std::runtime_error("Display " + m_name.toStdString() + " keeps repeating keys.");
    }
}

void VirtualDisplay::Click(QPoint point) {
    FocusWindowAt(point);
    Send(MoveTo(point) << "mousedown"
                       << "1"
                       << "mouseup"
                       << "1");
}

void VirtualDisplay::Drag(QPoint from, QPoint to) {
    FocusWindowAt(from);
    // The pointer goes by way of the midpoint, so the program sees it move twice while the button
    // is down: from (10, 10) to (30, 50) it passes (20, 30).
    Send(MoveTo(from) << "mousedown"
                      << "1" << MoveTo((from + to) / 2) << MoveTo(to) << "mouseup"
                      << "1");
}

void VirtualDisplay::MovePointer(QPoint point) {
    Send(MoveTo(point));
}

void VirtualDisplay::Type(const QString& text) {
    // The "--" ends xdotool's options, so that a text such as "-5" is typed and not taken for one.
    Send({"type", "--", text});
}

void VirtualDisplay::PressKey(const QString& key) {
    Send({"key", key});
}

QImage VirtualDisplay::Grab() const {
    const auto request = xcb_get_image(m_connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0,
                                       m_size.width(), m_size.height(), ~0u);
    const auto reply = Own(xcb_get_image_reply(m_connection.get(), request, nullptr));
    if (!reply) {
        throw std::runtime_error("The picture of display " + m_name.toStdString() + " cannot be read.");
    }
    // This image only borrows the reply's memory, which is freed on return. The conversion to
    // another format makes a copy that outlives it.
    const QImage pixels(xcb_get_image_data(reply.get()), m_size.width(), m_size.height(),
                        QImage::Format_RGB32);
    return pixels.convertToFormat(QImage::Format_RGB888);
}

// Nothing here starts a window manager, which would otherwise move the focus on a click. The
// attempt is repeated, because the window may not be there yet, or may close between the two
// requests.
void VirtualDisplay::FocusWindowAt(QPoint point) {
    xcb_connection_t* connection = m_connection.get();
    const bool focused = Eventually([&] {
        const auto request =
            xcb_translate_coordinates(connection, m_root, m_root, static_cast<std::int16_t>(point.x()),
                                      static_cast<std::int16_t>(point.y()));
        const auto reply = Own(xcb_translate_coordinates_reply(connection, request, nullptr));
        if (!reply || reply->child == XCB_NONE) {
            return false;
        }
        const auto focusing =
            xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, reply->child, XCB_CURRENT_TIME);
        return Own(xcb_request_check(connection, focusing)) == nullptr;
    });
    if (!focused) {
        throw std::runtime_error("There is no window to click on display " + m_name.toStdString() + ".");
    }
}

void VirtualDisplay::Send(const QStringList& xdotoolWords) {
    Command command{.program = "xdotool", .arguments = xdotoolWords};
    command.environment.insert("DISPLAY", m_name);
    // Waiting for xdotool to end keeps the inputs in the order of the calls, and a failure is not
    // passed over.
    ChildProcess(command).AwaitSuccess();
}

}  // namespace murvel::test
