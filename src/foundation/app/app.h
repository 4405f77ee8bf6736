// The base of both programs' application objects: the outside world, the language with its texts and code
// page, and the random generator.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/app/languages.h"
#include "foundation/app/outside_world.h"
#include "foundation/app/random.h"
#include "foundation/app/text_id.h"
#include "foundation/app/timer.h"

namespace murvel {

class QIVApp {
public:
    // What `world` refers to must outlive the application.
    explicit QIVApp(const OutsideWorld& world);
    QIVApp(const QIVApp&) = delete;
    QIVApp& operator=(const QIVApp&) = delete;
    virtual ~QIVApp();

    const OutsideWorld& World() const { return m_world; }
    Milliseconds Now() const { return m_world.clock.Now(); }

    // From any thread. Off the GUI thread the message is queued and the call returns at once.
    void ShowMessage(std::string_view text);
    // How many messages the GUI thread has shown, for a caller that must know whether a failure was silent.
    std::int64_t CountShownMessages() const { return m_shownMessages; }

    // Starts a program through the world's ProcessStarter. The exit call is guarded as a CallQueue call is:
    // it runs in an AppScope of this application, and never once the application is gone.
    bool StartProgram(const std::vector<std::string>& words, const std::filesystem::path& directory,
                      ProcessStarter::ExitCall onExit = {});

    // Seeds itself from the calendar time on first use, unless SeedRandom came first.
    RandomGenerator& Random();
    void SeedRandom(std::int32_t seed) { m_random.emplace(seed); }

    // The language starts as German. Any number is kept, but only those of Languages() have texts.
    int GetLanguage() const { return m_language; }
    virtual void SetLanguage(int language) { m_language = language; }
    // Takes a code or name in any case: a word of the command line as it is, or an 8-bit text.
    bool SetLanguageByName(std::string_view name);
    bool IsLeftToRight() const;

    // Built-in texts in the current language and its code page. Inserts fill each "%s" from left to right.
    std::string GetText(TextId id) const;
    std::string FormatText1(TextId id, std::string_view insert) const;
    std::string FormatText2(TextId id, std::string_view first, std::string_view second) const;
    // An entry-check text (1 to 8, 14 or 15) with its inserts in the order that the language wants. For the
    // field strMarkedField, texts 1 to 8 give way to 101 to 108.
    std::string FormatFieldText(TextId id, std::string_view field, std::string_view bound = {}) const;

    // Conversion between 8-bit texts and UTF-8 in the code page of the current language, from any thread.
    int CodePage() const;
    std::string ToUtf8(std::string_view text) const;
    // Nothing when the code page lacks a character.
    std::optional<std::string> FromUtf8(std::string_view utf8) const;
    // Writes "?" for such a character. For what is shown, never for what is stored.
    std::string FromUtf8Lossy(std::string_view utf8) const;

private:
    void ShowQueuedMessage(std::string text);

    OutsideWorld m_world;
    std::atomic<int> m_language = kGerman;
    std::optional<RandomGenerator> m_random;
    std::deque<std::string> m_queuedMessages;
    std::int64_t m_shownMessages = 0;
    CallQueue m_calls;
};

// The application of this thread's innermost AppScope. Pass the application, or what is wanted of it, where
// you can: this is for code that has nothing at hand. Throws std::logic_error when there is no application;
// FindTheApp then gives null.
QIVApp& GetTheApp();
QIVApp* FindTheApp();

// Whether a thread must open an AppScope before it asks for the application. Where it need not, it gets the
// oldest application alive, which is right for a program with just one. Where it must, asking without a scope
// aborts with a message, since with a server and its clients in one process the oldest is the wrong one for
// most threads. Scopes are required from the start in a build with assertions, and the tests require them in
// every build.
void RequireAppScopes(bool required = true);

// Whether code that should have been given a collaborator, such as the clock or the random generator of a
// context, may take that of the current application instead. Where it may not, FallBackOnTheApp aborts with a
// message that names what was missing. They are required as scopes are: from the start in a build with
// assertions, and by the tests in every build.
void RequireGivenCollaborators(bool required = true);
QIVApp& FallBackOnTheApp(std::string_view missing);

// Makes an application the current one on this thread, so that a server and its clients can share a process.
// Timer and CallQueue open one around each call that they make.
class [[nodiscard]] AppScope {
public:
    explicit AppScope(QIVApp& app);
    AppScope(const AppScope&) = delete;
    AppScope& operator=(const AppScope&) = delete;
    ~AppScope();

private:
    friend QIVApp* FindTheApp();

    QIVApp& m_app;
    AppScope* m_outer;
};

}  // namespace murvel
