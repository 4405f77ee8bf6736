// Everything that the programs need of the user, the clock and the operating system. platform/ supplies the
// real thing, the tests a scripted one. Unless it says otherwise, an operation belongs to the GUI thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace murvel {

// Modal dialogs, which run the event loop while they are open. Texts are 8-bit.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void ShowMessage(std::string_view text) = 0;
    // True for the first button only. A button with an empty caption is hidden.
    virtual bool AskQuestion(std::string_view question, std::string_view firstCaption,
                             std::string_view secondCaption) = 0;
    // True for `goOnCaption` only. Where there are real buttons, the other one is the first and the default.
    virtual bool ConfirmRiskyAction(std::string_view warning, std::string_view goOnCaption,
                                    std::string_view cancelCaption) {
        return AskQuestion(warning, goOnCaption, cancelCaption);
    }
    virtual std::optional<std::string> AskForString(std::string_view prompt, std::string_view proposal) = 0;
};

struct FileRequest {
    std::string title{};
    // The file or folder at which the dialog starts.
    std::filesystem::path proposal{};
    // As in "Treatments (*.smx);;All files (*)". Empty shows all files.
    std::string filter{};
    // Without the dot. It is added to a name that is typed without one.
    std::string defaultExtension{};
};

// Modal file dialogs. Cancel gives nothing.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    virtual std::optional<std::filesystem::path> AskOpenFileName(const FileRequest& request) = 0;
    virtual std::vector<std::filesystem::path> AskOpenFileNames(const FileRequest& request) = 0;
    // Asks before it names an existing file.
    virtual std::optional<std::filesystem::path> AskSaveFileName(const FileRequest& request) = 0;
};

using Milliseconds = std::int64_t;
inline constexpr Milliseconds kMillisecondsPerSecond = 1000;

struct CalendarTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool IsValid() const { return month != 0; }
    bool operator==(const CalendarTime&) const = default;
};

// May be read from any thread.
class Clock {
public:
    virtual ~Clock() = default;

    // A steady clock with an arbitrary start.
    virtual Milliseconds Now() const = 0;
    // Not valid when the system's time cannot be converted.
    virtual CalendarTime LocalTime() const = 0;
    virtual std::int64_t SecondsSince1970() const = 0;
};

// The GUI thread's loop. Timer and CallQueue (timer.h) are the safe way to use it.
class EventLoop {
public:
    using Call = std::function<void()>;
    using TimerId = std::uint64_t;

    virtual ~EventLoop() = default;

    // From any thread. Calls run in the order of posting, never from inside Post.
    virtual void Post(Call call) = 0;
    // From any thread.
    virtual bool IsGuiThread() const = 0;
    // Calls once, through the loop, no earlier than after the delay. The id is never 0.
    virtual TimerId StartTimer(Milliseconds delay, Call call) = 0;
    // Does nothing for a timer that has fired.
    virtual void CancelTimer(TimerId id) = 0;
};

class ProcessStarter {
public:
    // Gets the code with which the program exited, or -1 when a signal ended it.
    using ExitCall = std::function<void(int exitCode)>;

    virtual ~ProcessStarter() = default;

    // The words are UTF-8, the program first. Uses no shell and does not wait. An empty directory is our own.
    // Once the program has ended, `onExit`, unless it is empty, runs through the loop; it never runs after
    // the starter is gone, nor where the system does not tell.
    virtual bool Start(const std::vector<std::string>& words, const std::filesystem::path& directory,
                       ExitCall onExit) = 0;
};

// The experimenter's way out of an endless loop in a treatment program.
class LoopBreak {
public:
    virtual ~LoopBreak() = default;

    // True from the key press until the GUI thread is back in its event loop. Cheap enough for every pass.
    virtual bool IsPending() = 0;
};

class NetworkInterfaces {
public:
    virtual ~NetworkInterfaces() = default;

    // The dotted IPv4 addresses of the interfaces that are up, loopback included.
    virtual std::vector<std::string> Addresses() const = 0;
    // In UTF-8; empty when it cannot be found out.
    virtual std::string HostName() const = 0;
};

// Conversion between UTF-8 and a Windows code page such as 1252, from any thread.
class CodePages {
public:
    virtual ~CodePages() = default;

    virtual std::string Decode(std::string_view text, int codePage) const = 0;
    // Nothing when the code page lacks a character.
    virtual std::optional<std::string> Encode(std::string_view utf8, int codePage) const = 0;
};

struct OutsideWorld {
    Dialogs& dialogs;
    FileChooser& fileChooser;
    Clock& clock;
    EventLoop& eventLoop;
    ProcessStarter& processStarter;
    LoopBreak& loopBreak;
    NetworkInterfaces& network;
    const CodePages& codePages;
};

}  // namespace murvel
