/*
 * Runs a desktop calculator in a single QProcess, so that asking again raises the windows of the
 * running one. When none can be raised, the old process is ended and the first calculator found is
 * started. Each platform supplies its own program names, a way to keep open files from the child
 * and a way to raise windows by process id.
 */
#include "platform/desktop_calculator.h"

#include <QStandardPaths>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include <unistd.h>
#include <xcb/xcb.h>

#include "platform/xcb_reply.h"
#endif

namespace murvel {
namespace {

#ifdef _WIN32

constexpr const char* kCalculators[] = {"calc.exe"};

void KeepOurFilesFrom(QProcess& process) {
    // The modifier is applied just before the process is created, so it must be set before the
    // start.
    process.setCreateProcessArgumentsModifier([](auto* arguments) { arguments->inheritHandles = false; });
}

bool RaiseWindowsOf(qint64 processId) {
    bool raised = false;
    for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        // The tests run left to right, so only visible windows of this process are brought
        // forward. A later window that fails does not undo an earlier success.
        raised |= owner == processId && IsWindowVisible(window) && SetForegroundWindow(window);
    }
    return raised;
}

#else

// In order of preference: the first one installed is used.
constexpr const char* kCalculators[] = {"gnome-calculator", "kcalc",         "mate-calc",
                                        "galculator",       "qalculate-gtk", "xcalc"};

// A calculator that held our connection open would hide a crash of Mirrel from the server.
void KeepOurFilesFrom(QProcess& process) {
    // This runs in the child before the new program is loaded. The descriptors above 2 are marked
    // rather than closed, so QProcess can still use its own to report a failed start.
    process.setChildProcessModifier(
        [] { close_range(STDERR_FILENO + 1, std::numeric_limits<unsigned>::max(), CLOSE_RANGE_CLOEXEC); });
}

// Talks to an X window manager in the terms of the Extended Window Manager Hints.
class WindowManager {
public:
    // xcb_connect returns a connection object even when it fails, so the error state has to be
    // asked for, and before Root() reads the setup data.
    bool IsConnected() const { return xcb_connection_has_error(m_connection.get()) == 0; }
    xcb_window_t Root() const {
        return xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
    }

    std::vector<std::uint32_t> Property(xcb_window_t window, std::string_view name) const {
        // The request counts in units of 32 bits, so this is the most values that come back.
        constexpr int kMostValues = 1024;
        const auto request = xcb_get_property(m_connection.get(), false, window, Atom(name),
                                              XCB_GET_PROPERTY_TYPE_ANY, 0, kMostValues);
        const auto reply = Own(xcb_get_property_reply(m_connection.get(), request, nullptr));
        // A property that the window lacks comes back with format 0 and so gives an empty list, as
        // do values of 8 or 16 bits.
        if (!reply || reply->format != kBitsPerValue) {
            return {};
        }
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return {values, values + reply->value_len};
    }

    void Activate(xcb_window_t window) const {
        constexpr std::uint32_t kAskedByTheUser = 2;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = kBitsPerValue;
        message.window = window;
        message.type = Atom("_NET_ACTIVE_WINDOW");
        message.data.data32[0] = kAskedByTheUser;
        // The message goes to the root window with these two masks because that is where a window
        // manager listens; the target is named in the message.
        const auto request =
            xcb_send_event_checked(m_connection.get(), false, Root(),
                                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                   reinterpret_cast<const char*>(&message));
        // Waits for the server to have handled the request, before the connection can be closed.
        // An error, as for a window that has just gone, is dropped.
        Own(xcb_request_check(m_connection.get(), request));
    }

private:
    static constexpr int kBitsPerValue = 32;

    xcb_atom_t Atom(std::string_view name) const {
        const auto request = xcb_intern_atom(m_connection.get(), false, name.size(), name.data());
        const auto reply = Own(xcb_intern_atom_reply(m_connection.get(), request, nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_connection{xcb_connect(nullptr, nullptr),
                                                                                xcb_disconnect};
};

bool RaiseWindowsOf(qint64 processId) {
    const WindowManager manager;
    if (!manager.IsConnected()) {
        return false;
    }
    bool raised = false;
    for (const xcb_window_t window : manager.Property(manager.Root(), "_NET_CLIENT_LIST")) {
        // The whole lists are compared, so a window without the property, whose list is empty,
        // does not match.
        if (manager.Property(window, "_NET_WM_PID") == std::vector{static_cast<std::uint32_t>(processId)}) {
            manager.Activate(window);
            raised = true;
        }
    }
    return raised;
}

#endif

}  // namespace

DesktopCalculator::DesktopCalculator() {
    // Set once here, this holds for every later start of the same QProcess.
    KeepOurFilesFrom(m_process);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
}

DesktopCalculator::~DesktopCalculator() {
    Stop();
}

void DesktopCalculator::StartCalculator() {
    // The state is tested first, since there is no process id to look for when nothing runs.
    if (m_process.state() != QProcess::NotRunning && RaiseWindowsOf(m_process.processId())) {
        return;
    }
    // A QProcess runs one program at a time, so a calculator whose windows could not be raised
    // must end first.
    Stop();
    for (const char* name : kCalculators) {
        if (const QString program = QStandardPaths::findExecutable(name); !program.isEmpty()) {
            m_process.start(program, {});
            return;
        }
    }
}

void DesktopCalculator::Stop() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        // kill() returns at once; the wait lets the process be reaped before the next start or the
        // destruction of m_process.
        m_process.waitForFinished();
    }
}

}  // namespace murvel
