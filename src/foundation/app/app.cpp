/*
 * Finds the application object that the current thread works for, and gives that object its
 * messages, texts and random numbers. FindTheApp looks first at the thread's chain of AppScopes
 * and then, where scopes are not required, at the list of living applications that the constructor
 * and destructor maintain. Built-in texts are looked up in UTF-8 and converted to the language's
 * code page before their inserts are filled in, so inserts must already be 8-bit. Messages from
 * other threads travel through m_calls to the GUI thread and wait there in m_queuedMessages.
 */
#include "foundation/app/app.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

// With the plain texts at 1 to 8 and the marked ones at 101 to 108 this is 100. One offset serves
// the whole range, so both must keep the same order.
constexpr int kMarkedFieldOffset =
    static_cast<int>(TextId::MarkedNoEntry) - static_cast<int>(TextId::NoEntry);

// The list stays in order of construction, so its front is the oldest. The lock guards the list;
// m_oldest is a copy of the front that Oldest reads without locking, so each change to the list
// must renew it.
class LivingApps {
public:
    void Add(QIVApp* app) {
        const std::scoped_lock lock(m_mutex);
        m_apps.push_back(app);
        m_oldest = m_apps.front();
    }
    void Remove(QIVApp* app) {
        const std::scoped_lock lock(m_mutex);
        std::erase(m_apps, app);
        m_oldest = m_apps.empty() ? nullptr : m_apps.front();
    }
    QIVApp* Oldest() const { return m_oldest; }

private:
    std::mutex m_mutex;
    std::vector<QIVApp*> m_apps;
    std::atomic<QIVApp*> m_oldest = nullptr;
};

LivingApps& TheLivingApps() {
    static LivingApps apps;
    return apps;
}

thread_local AppScope* innermostScope = nullptr;

#ifdef NDEBUG
constexpr bool kScopesRequiredFromTheStart = false;
#else
constexpr bool kScopesRequiredFromTheStart = true;
#endif
std::atomic<bool> scopesRequired = kScopesRequiredFromTheStart;
std::atomic<bool> collaboratorsRequired = kScopesRequiredFromTheStart;

[[noreturn]] void AbortForWantOfScope() {
    std::cerr << "The application was asked for on a thread without an AppScope." << std::endl;
    std::abort();
}

// Upper case, for the letters that language names are made of.
std::string FoldName(std::string_view name, int codePage) {
    constexpr unsigned char kFirstLowerCaseLetter = 0xE0;
    constexpr int kCaseDistance = 0x20;
    constexpr std::string_view kAlphasWithAccent = "\xA2\xDC";
    constexpr char kCapitalAlpha = '\xC1';

    std::string folded = ToUpper(name);
    if (codePage != kCyrillicCodePage && codePage != kGreekCodePage) {
        return folded;
    }
    // In both code pages the small letters from 0xE0 on lie 0x20 above their capitals: 0xEB
    // becomes 0xCB. Greek accented alpha lies elsewhere, so 0xDC and 0xA2 both become 0xC1, and
    // "ΕΛΛΗΝΙΚΑ" matches "Ελληνικά".
    for (char& letter : folded) {
        if (static_cast<unsigned char>(letter) >= kFirstLowerCaseLetter) {
            letter = static_cast<char>(letter - kCaseDistance);
        } else if (codePage == kGreekCodePage && kAlphasWithAccent.find(letter) != std::string_view::npos) {
            letter = kCapitalAlpha;
        }
    }
    return folded;
}

bool IsNameOf(const Language& language, std::string_view name, const CodePages& codePages) {
    const auto fold = [&](std::string_view text) {
        // A name that does not encode is compared by its bytes as they are, which lets a name that
        // is already 8-bit match.
        return FoldName(codePages.Encode(text, language.codePage).value_or(std::string(text)),
                        language.codePage);
    };
    const std::string wanted = fold(name);
    // Unused places in `names` are empty and would otherwise match an empty name.
    return !name.empty() &&
           std::ranges::any_of(language.names, [&](auto known) { return fold(known) == wanted; });
}

std::string FillInserts(std::string text, std::initializer_list<std::string_view> inserts) {
    constexpr std::string_view kMark = "%s";
    std::size_t place = 0;
    for (const std::string_view insert : inserts) {
        place = text.find(kMark, place);
        if (place == std::string::npos) {
            break;
        }
        text.replace(place, kMark.size(), insert);
        // Going on behind the insert leaves a "%s" inside it alone: "%s of %s" with "%s" and "5"
        // gives "%s of 5". Surplus inserts are dropped and surplus marks stay.
        place += insert.size();
    }
    return text;
}

std::size_t LengthOfFirstCharacter(std::string_view utf8) {
    const auto isContinuation = [](char byte) { return (byte & 0xC0) == 0x80; };
    // Needs at least one byte. The search starts at the second, so the length is at least 1 even
    // for a stray continuation byte, and the loop in FromUtf8Lossy always moves on.
    return std::find_if_not(utf8.begin() + 1, utf8.end(), isContinuation) - utf8.begin();
}

}  // namespace

QIVApp::QIVApp(const OutsideWorld& world) : m_world(world), m_calls(*this) {
    TheLivingApps().Add(this);
}

QIVApp::~QIVApp() {
    TheLivingApps().Remove(this);
}

void QIVApp::ShowMessage(std::string_view text) {
    if (m_world.eventLoop.IsGuiThread()) {
        const AppScope scope(*this);
        ++m_shownMessages;
        m_world.dialogs.ShowMessage(text);
    } else {
        m_calls.Post([this, text = std::string(text)] { ShowQueuedMessage(text); });
    }
}

// An open dialog runs the event loop, which may deliver the next message. That one waits its turn.
void QIVApp::ShowQueuedMessage(std::string text) {
    m_queuedMessages.push_back(std::move(text));
    if (m_queuedMessages.size() > 1) {
        return;
    }
    // A message leaves the queue only after its dialog closes, so a call that arrives meanwhile
    // finds more than one entry and returns. The deque keeps the front in place while others are
    // added behind it.
    while (!m_queuedMessages.empty()) {
        m_world.dialogs.ShowMessage(m_queuedMessages.front());
        m_queuedMessages.pop_front();
    }
}

bool QIVApp::StartProgram(const std::vector<std::string>& words, const std::filesystem::path& directory,
                          ProcessStarter::ExitCall onExit) {
    return m_world.processStarter.Start(words, directory,
                                        onExit ? m_calls.Guard(std::move(onExit)) : nullptr);
}

RandomGenerator& QIVApp::Random() {
    if (!m_random) {
        SeedRandom(SeedOfTime(m_world.clock.SecondsSince1970()));
    }
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): SeedRandom sets it
    return *m_random;
}

bool QIVApp::SetLanguageByName(std::string_view name) {
    const std::span<const Language> languages = Languages();
    const auto found = std::ranges::find_if(
        languages, [&](const Language& language) { return IsNameOf(language, name, m_world.codePages); });
    if (found == languages.end()) {
        return false;
    }
    SetLanguage(static_cast<int>(found - languages.begin()));
    return true;
}

bool QIVApp::IsLeftToRight() const {
    return m_language != kHebrew && m_language != kArabic;
}

std::string QIVApp::GetText(TextId id) const {
    if (GetLanguageInfo(m_language) == nullptr) {
        return "ERROR: UNKNOWN LANGUAGE";
    }
    return FromUtf8Lossy(FindBuiltInText(m_language, id).value_or("ERROR: MISSING STRING"));
}

std::string QIVApp::FormatText1(TextId id, std::string_view insert) const {
    return FillInserts(GetText(id), {insert});
}

std::string QIVApp::FormatText2(TextId id, std::string_view first, std::string_view second) const {
    return FillInserts(GetText(id), {first, second});
}

std::string QIVApp::FormatFieldText(TextId id, std::string_view field, std::string_view bound) const {
    // Text 3 becomes 103 here, for example, and gets only the bound as its insert.
    if (field == strMarkedField && id >= TextId::NoEntry && id <= TextId::PredefinedValuesOnly) {
        return FormatText1(static_cast<TextId>(static_cast<int>(id) + kMarkedFieldOffset), bound);
    }
    return BoundComesFirst(m_language, id) ? FormatText2(id, bound, field) : FormatText2(id, field, bound);
}

int QIVApp::CodePage() const {
    const Language* language = GetLanguageInfo(m_language);
    return language != nullptr ? language->codePage : kWesternCodePage;
}

std::string QIVApp::ToUtf8(std::string_view text) const {
    return m_world.codePages.Decode(text, CodePage());
}

std::optional<std::string> QIVApp::FromUtf8(std::string_view utf8) const {
    return m_world.codePages.Encode(utf8, CodePage());
}

std::string QIVApp::FromUtf8Lossy(std::string_view utf8) const {
    if (std::optional<std::string> whole = FromUtf8(utf8)) {
        return std::move(*whole);
    }
    std::string text;
    // One lacking character makes the whole conversion fail, so each is now tried alone: under
    // 1252 "aЖb" becomes "a?b".
    while (!utf8.empty()) {
        const std::size_t length = LengthOfFirstCharacter(utf8);
        text += FromUtf8(utf8.substr(0, length)).value_or("?");
        utf8.remove_prefix(length);
    }
    return text;
}

QIVApp* FindTheApp() {
    if (innermostScope != nullptr) {
        return &innermostScope->m_app;
    }
    QIVApp* oldest = TheLivingApps().Oldest();
    // Without any application the answer is null even where scopes are required.
    if (oldest != nullptr && scopesRequired) {
        AbortForWantOfScope();
    }
    return oldest;
}

QIVApp& GetTheApp() {
    QIVApp* app = FindTheApp();
    if (app == nullptr) {
        throw std::logic_error("There is no application object.");
    }
    return *app;
}

void RequireAppScopes(bool required) {
    scopesRequired = required;
}

void RequireGivenCollaborators(bool required) {
    collaboratorsRequired = required;
}

QIVApp& FallBackOnTheApp(std::string_view missing) {
    if (collaboratorsRequired) {
        std::cerr << "Code that should have been given a " << missing << " asked the application for its own."
                  << std::endl;
        std::abort();
    }
    return GetTheApp();
}

AppScope::AppScope(QIVApp& app) : m_app(app), m_outer(std::exchange(innermostScope, this)) {}

// Scopes that are members of longer-lived objects may end in any order.
AppScope::~AppScope() {
    // Walks from the innermost scope to the link that points here and makes it skip this one. If A
    // encloses B and ends first, B's m_outer then points to what enclosed A. A scope must end on
    // the thread that opened it, since only the current thread's chain is searched.
    AppScope** link = &innermostScope;
    while (*link != this) {
        link = &(*link)->m_outer;
    }
    *link = m_outer;
}

}  // namespace murvel
