#include "platform/desktop.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include <QGuiApplication>

#ifdef _WIN32
#include <windows.h>
#else
#include <xcb/xcb.h>
#endif

#include "foundation/app/app.h"
#include "foundation/io/paths.h"

namespace murvel {

// Time enough for an opener to find a viewer, or to find none, on a slow desktop.
constexpr Milliseconds kViewerStarterAnswersWithin = 15'000;

#ifdef _WIN32

constexpr char kViewerStarter[] = "explorer";
// Its exit code says nothing.
constexpr bool kViewerStarterTellsFailure = false;

std::uint32_t ScanCodeOfDigitOne() {
    return 2;
}

LockKeys ReadLockKeys() {
    const auto isOn = [](int key) { return (GetKeyState(key) & 1) != 0; };
    return {isOn(VK_CAPITAL), isOn(VK_NUMLOCK), isOn(VK_SCROLL)};
}

#else

constexpr char kViewerStarter[] = "xdg-open";
constexpr bool kViewerStarterTellsFailure = true;

// X11's key codes are those of the kernel plus 8.
std::uint32_t ScanCodeOfDigitOne() {
    return 10;
}

LockKeys ReadLockKeys() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The off-screen platform offers the interface too, without a connection.
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return {};
    }
    const std::unique_ptr<xcb_get_keyboard_control_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_control_reply(connection, xcb_get_keyboard_control(connection), nullptr), std::free);
    const auto isLit = [&reply](int lamp) { return reply && (reply->led_mask >> lamp & 1) != 0; };
    return {isLit(0), isLit(1), isLit(2)};
}

#endif

void OpenInViewer(const std::filesystem::path& file, const std::function<void()>& onFailure) {
    QIVApp& app = GetTheApp();
    ProcessStarter::ExitCall onExit;
    if (kViewerStarterTellsFailure) {
        // An opener that finds no viewer says so at once. One that runs the viewer itself waits for it and
        // passes on how it ended, which may be an error long after the page was shown.
        onExit = [onFailure, &clock = app.World().clock, start = app.Now()](int exitCode) {
            if (exitCode != 0 && clock.Now() - start < kViewerStarterAnswersWithin) {
                onFailure();
            }
        };
    }
    const std::string path = PathToUtf8(std::filesystem::absolute(file).make_preferred());
    if (!app.StartProgram({kViewerStarter, path}, {}, std::move(onExit))) {
        onFailure();
    }
}

}  // namespace murvel
