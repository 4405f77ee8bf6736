/*
 * Asks the computer through the current application, and gives trouble with the time, the
 * addresses or the address file back as an empty optional or false. The address file holds the
 * same joined list that callers can get directly. A command line is decoded first, then cut by
 * helpers that each take their part off the front of the remaining text, and then started as a
 * list of words.
 */
#include "foundation/app/system.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "foundation/app/app.h"
#include "foundation/io/file.h"
#include "foundation/io/paths.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

constexpr std::string_view kWordSeparators = " \t";

bool IsLoopback(const std::string& address) {
    return address.starts_with("127.");
}

// Takes a run of backslashes, and the quote behind it if the run makes that literal.
void TakeBackslashes(std::string_view& rest, std::string& word) {
    // A run that reaches the end of the text gives npos, which min turns into the length.
    const std::size_t count = std::min(rest.find_first_not_of('\\'), rest.size());
    rest.remove_prefix(count);
    const bool beforeQuote = rest.starts_with('"');
    // Three backslashes and a quote give one backslash and a literal quote. Two and a quote also
    // give one backslash, but the quote stays in rest, where TakeWord opens or closes a quotation
    // with it.
    word.append(beforeQuote ? count / 2 : count, '\\');
    if (beforeQuote && count % 2 == 1) {
        word += '"';
        rest.remove_prefix(1);
    }
}

// Leaves rest at the separator behind the word. Quotes may open in the middle, so a" "b is one
// word, and an unclosed quote runs to the end of the text.
std::string TakeWord(std::string_view& rest) {
    std::string word;
    bool quoted = false;
    while (!rest.empty() && (quoted || kWordSeparators.find(rest.front()) == std::string_view::npos)) {
        if (rest.starts_with('\\')) {
            TakeBackslashes(rest, word);
        } else if (quoted && rest.starts_with("\"\"")) {
            // The quotation stays open: "a""b" gives a"b.
            word += '"';
            rest.remove_prefix(2);
        } else if (rest.starts_with('"')) {
            quoted = !quoted;
            rest.remove_prefix(1);
        } else {
            word += rest.front();
            rest.remove_prefix(1);
        }
    }
    return word;
}

}  // namespace

std::optional<CalendarTime> ReadStartTime() {
    QIVApp& app = GetTheApp();
    const CalendarTime time = app.World().clock.LocalTime();
    if (!time.IsValid()) {
        app.ShowMessage("Error in getting time. Check your system time.");
        return std::nullopt;
    }
    return time;
}

std::string DateStamp(const CalendarTime& time) {
    return fmt::format("{:02}{:02}{:02}", time.year % 100, time.month, time.day);
}

std::string DateTimeStamp(const CalendarTime& time) {
    return fmt::format("{}_{:02}{:02}", DateStamp(time), time.hour, time.minute);
}

std::optional<std::string> GetLocalIPAddresses() {
    std::vector<std::string> addresses = GetTheApp().World().network.Addresses();
    if (addresses.empty()) {
        return std::nullopt;
    }
    // If all are loopback they stay, so erasing never empties the list.
    if (!std::ranges::all_of(addresses, IsLoopback)) {
        std::erase_if(addresses, IsLoopback);
    }
    return Join(addresses, ",");
}

bool WriteServerAddressFile(const std::filesystem::path& directory) {
    const std::optional<std::string> addresses = GetLocalIPAddresses();
    // Without an address, an existing file stays as it is.
    if (!addresses) {
        return false;
    }
    // The new list takes the old one's place only at Commit, so a failure before that leaves the
    // old file whole.
    try {
        // Clients may be reading the file at this moment.
        SaveWholeFile(directory / kServerAddressFileName, *addresses);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> words;
    for (;;) {
        const std::size_t start = commandLine.find_first_not_of(kWordSeparators);
        if (start == std::string_view::npos) {
            return words;
        }
        commandLine.remove_prefix(start);
        // The text now starts with a character that is no separator, so TakeWord takes at least
        // one and the loop ends. A lone pair of quotes adds an empty word.
        words.push_back(TakeWord(commandLine));
    }
}

bool StartProcess(std::string_view commandLine, std::string_view directory) {
    QIVApp& app = GetTheApp();
    // Decoded first, because the second byte of a Japanese or Chinese character may be that of a backslash.
    std::vector<std::string> words = SplitCommandLine(app.ToUtf8(commandLine));
    // A blank command line gives no words, and front() below needs one.
    if (words.empty()) {
        return false;
    }
    // Only the program's name goes through a path; the arguments stay as they were split.
    words.front() = PathToUtf8(PathFromUtf8(words.front()));
    return app.StartProgram(words, PathFromText(directory));
}

bool IsHotKeyPending() {
    return GetTheApp().World().loopBreak.IsPending();
}

}  // namespace murvel
