/*
 * Runs a callback on a dedicated thread when a system-wide key combination is pressed, or on Linux
 * also when a signal arrives. On Windows that thread registers the key and reads its own message
 * queue; elsewhere it sleeps in poll on an X connection that holds the key grabs and on a pipe
 * that the signal handler writes to. The destructor of Native wakes the thread, and the jthread
 * member then joins it. HotKeyLoopBreak raises a counter on that thread and lets the event loop
 * lower it again.
 */
#include "platform/hot_key.h"

#include <thread>
#include <utility>

#ifdef _WIN32
#include <future>

#include <windows.h>
#else
#include <array>
#include <cerrno>
#include <cstddef>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "platform/xcb_reply.h"
#endif

namespace murvel {

#ifdef _WIN32

class HotKeyListener::Native {
public:
    explicit Native(std::function<void()> onPress) {
        m_thread = std::jthread([this, onPress = std::move(onPress)] {
            constexpr int kHotKeyId = 1;
            // With a null window, WM_HOTKEY goes to the queue of the thread that registers, so the
            // loop must run on this same thread.
            RegisterHotKey(nullptr, kHotKeyId, MOD_CONTROL | MOD_ALT, VK_F5);
            // The id is given out after a call into the window system, which gives the thread its
            // message queue. A WM_QUIT posted before that would be lost.
            m_started.set_value(GetCurrentThreadId());
            for (MSG message; GetMessage(&message, nullptr, 0, 0) > 0;) {
                if (message.message == WM_HOTKEY) {
                    onPress();
                }
            }
            UnregisterHotKey(nullptr, kHotKeyId);
        });
    }
    ~Native() { PostThreadMessage(m_started.get_future().get(), WM_QUIT, 0, 0); }

private:
    std::promise<DWORD> m_started;
    std::jthread m_thread;
};

#else

namespace {

// Grabs the keys on a connection of its own. Without an X server it does nothing.
class KeyGrab {
public:
    KeyGrab() : m_connection(xcb_connect(nullptr, nullptr), xcb_disconnect) {
        if (IsConnected()) {
            GrabKeys();
        }
    }

    // Negative when there is nothing to wait for.
    int Descriptor() const { return IsConnected() ? xcb_get_file_descriptor(m_connection.get()) : -1; }

    // Errors arrive here too, such as that another program has the keys. Nothing can be done about them.
    bool TakePresses() {
        bool pressed = false;
        while (const auto event = Own(xcb_poll_for_event(m_connection.get()))) {
            pressed |= event->response_type == XCB_KEY_PRESS;
        }
        return pressed;
    }

private:
    static constexpr xcb_keysym_t kF5 = 0xFFC2;
    static constexpr xcb_keysym_t kPause = 0xFF13;
    static constexpr int kControlAndAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    static constexpr int kCapsLock = XCB_MOD_MASK_LOCK;
    static constexpr int kNumLock = XCB_MOD_MASK_2;

    bool IsConnected() const { return xcb_connection_has_error(m_connection.get()) == 0; }

    void GrabKeys() {
        xcb_connection_t* connection = m_connection.get();
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const int keyCount = setup->max_keycode - setup->min_keycode + 1;
        const auto request = xcb_get_keyboard_mapping(connection, setup->min_keycode, keyCount);
        const auto mapping = Own(xcb_get_keyboard_mapping_reply(connection, request, nullptr));
        for (int key = 0; mapping != nullptr && key < keyCount; ++key) {
            // The symbols lie in rows, one per key code, and the first in a row is the key without
            // modifiers: with 7 per code, key 3 is read at index 21.
            const xcb_keysym_t symbol = xcb_get_keyboard_mapping_keysyms(
                mapping.get())[std::ptrdiff_t{key} * mapping->keysyms_per_keycode];
            if (symbol == kF5 || symbol == kPause) {
                Grab(setup->min_keycode + key, xcb_setup_roots_iterator(setup).data->root);
            }
        }
        // Any request with a reply tells that the server has carried out those before it.
        Own(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    void Grab(xcb_keycode_t key, xcb_window_t root) {
        // A grab matches the modifiers exactly, so a grab of Ctrl+Alt alone would miss the key
        // while Caps Lock or Num Lock is on.
        for (const int locks : {0, kCapsLock, kNumLock, kCapsLock | kNumLock}) {
            xcb_grab_key(m_connection.get(), false, root, kControlAndAlt | locks, key, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC);
        }
    }

    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_connection;
};

// A signal handler may do little more than write to a pipe. It stays open, since a signal can come at any
// time.
struct WakeUpPipe {
    WakeUpPipe() {
        if (pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
            throw std::system_error(errno, std::generic_category());
        }
    }

    static const WakeUpPipe& Get() {
        // The listener's m_pipe member makes it before the handler is installed, so the handler
        // never runs the constructor.
        static const WakeUpPipe kPipe;
        return kPipe;
    }

    static void Wake(int /*signal*/) {
        const int savedError = errno;
        // A full pipe wakes the listener just as well.
        [[maybe_unused]] const auto written = write(Get().ends[1], "!", 1);
        errno = savedError;
    }

    bool TakeWakeUps() const {
        bool woken = false;
        for (char byte = 0; read(ends[0], &byte, 1) > 0;) {
            woken = true;
        }
        return woken;
    }

    std::array<int, 2> ends{};
};

}  // namespace

class HotKeyListener::Native {
public:
    explicit Native(std::function<void()> onPress) : m_onPress(std::move(onPress)) {
        // Drops what an earlier listener left, such as the byte its destructor wrote, which would
        // count as a press. After sigaction, this could swallow a fresh signal.
        m_pipe.TakeWakeUps();
        struct sigaction action {};
        action.sa_handler = WakeUpPipe::Wake;
        action.sa_flags = SA_RESTART;
        sigaction(SIGUSR1, &action, &m_formerAction);
        m_thread = std::jthread([this](const std::stop_token& stop) { Listen(stop); });
    }

    ~Native() {
        sigaction(SIGUSR1, &m_formerAction, nullptr);
        // The stop must come before the wake-up. The thread empties the pipe and then checks for
        // the stop, so in the other order it could take the byte, see no stop and sleep for good.
        m_thread.request_stop();
        WakeUpPipe::Wake(0);
    }

private:
    void Listen(const std::stop_token& stop) {
        for (;;) {
            const bool signalled = m_pipe.TakeWakeUps();
            if (stop.stop_requested()) {
                return;
            }
            // TakePresses stands first so that it runs even after a signal. Events that xcb has
            // already read into memory would not wake poll.
            if (m_keys.TakePresses() || signalled) {
                m_onPress();
            }
            std::array<pollfd, 2> sources = {{{m_pipe.ends[0], POLLIN, 0}, {m_keys.Descriptor(), POLLIN, 0}}};
            poll(sources.data(), sources.size(), -1);
        }
    }

    std::function<void()> m_onPress;
    const WakeUpPipe& m_pipe = WakeUpPipe::Get();
    KeyGrab m_keys;
    struct sigaction m_formerAction {};
    std::jthread m_thread;
};

#endif

HotKeyListener::HotKeyListener(std::function<void()> onPress)
    : m_native(std::make_unique<Native>(std::move(onPress))) {}

HotKeyListener::~HotKeyListener() = default;

void HotKeyLoopBreak::Listen() {
    if (m_listener != nullptr) {
        return;
    }
    m_listener = std::make_unique<HotKeyListener>([&loop = m_loop, presses = m_unhandledPresses] {
        // Counted before posting, as the loop could otherwise run the decrement first. Two presses
        // while the loop is stuck give 2, and the two posted calls bring that back to 0.
        ++*presses;
        loop.Post([presses] { --*presses; });
    });
}

}  // namespace murvel
