/*
 * Turns the words of the command line into one ClientOptions. ReadCommandLine splits them into
 * options, Read finds the rule for each name in kRules, and the rule's setter writes into
 * m_options at once, so of two options for the same setting the later one counts. Two steps wait
 * until every option has been applied: converting the name to the final code page and choosing the
 * log's folder. A faulty value does not stop the reading, but an unknown option does, and so does
 * an unwritable home directory that the log needs.
 */
#include "client/startup/client_options.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "foundation/app/app.h"
#include "foundation/app/command_line.h"
#include "foundation/app/system.h"
#include "foundation/io/paths.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

constexpr int kSmallestWindow = 20;
constexpr int kLargestCoordinate = 10'000;
constexpr char kJapaneseFace[] = "MS UI Mincho";

using Pair = std::pair<int, int>;

// The numbers that the two sides of the first separator begin with.
std::optional<Pair> ParsePair(std::string_view text, char separator) {
    // TakeUntil shortens `text` itself, so these two lines must stay in this order: of "800x600"
    // the first reads "800" and the second what is left, "600".
    const std::optional<int> first = ParseLeadingInteger(TakeUntil(text, separator));
    const std::optional<int> second = ParseLeadingInteger(text);
    return first && second ? std::optional(Pair(*first, *second)) : std::nullopt;
}

// Both numbers or nothing: with a lowest value of 20, "800x15" fails on the 15, and the caller
// leaves its setting alone. Both limits are themselves allowed.
std::optional<Pair> ParseCoordinates(std::string_view text, char separator, int lowest) {
    const auto fits = [lowest](int value) { return value >= lowest && value <= kLargestCoordinate; };
    const std::optional<Pair> pair = ParsePair(text, separator);
    return pair && fits(pair->first) && fits(pair->second) ? pair : std::nullopt;
}

// Serves one Read. The setters share one signature, so that kRules can point to them; those of the
// switches ignore their argument.
class OptionReader {
public:
    // The folders go in before any option is read, because SetFolder resolves relative paths
    // against folders.home.
    OptionReader(const ClientFolders& folders, QIVApp& app) : m_app(app), m_options{.folders = folders} {}

    std::optional<ClientOptions> Read(std::span<const std::string> words);

private:
    struct Rule {
        std::string_view name;
        void (OptionReader::*apply)(const Option&);
        // A switch ignores a value, but must not take an unknown option for one.
        bool isSwitch = false;
    };
    static const Rule kRules[];

    void SetLanguage(const Option& option) {
        if (!m_app.SetLanguageByName(option.value)) {
            m_app.ShowMessage("Unknown language parameter.");
        } else if (m_app.GetLanguage() == kJapanese) {
            // Replaces even a face that an earlier FONTFACE has set; a FONTFACE further on wins
            // again.
            m_options.fonts.face = kJapaneseFace;
        }
    }

    void SetName(const Option& option) { m_utf8Name = option.value; }
    // Without an address the name becomes empty, even after a NAME, and is then left to the
    // configuration files.
    void SetNameToAddresses(const Option&) { m_utf8Name = GetLocalIPAddresses().value_or(""); }
    void SetServers(const Option& option) { m_options.servers = option.value; }
    // A value without a number clears the channel, even one set before.
    void SetChannel(const Option& option) { m_options.channel = ParseLeadingInteger(option.value); }

    void SetSize(const Option& option) {
        if (const auto size = ParseCoordinates(option.value, 'x', kSmallestWindow)) {
            m_options.windowSize = Size{size->first, size->second};
        }
    }

    void SetPosition(const Option& option) {
        // A negative coordinate drops the whole value, and the position stays as it was.
        if (const auto position = ParseCoordinates(option.value, ',', 0)) {
            m_options.windowPosition = {position->first, position->second};
        }
    }

    void SetFontSize(const Option& option) {
        // A missing number becomes 0 and fails the same test as 0 or a negative size, so the old
        // size stays and is never below 1.
        if (const int size = ParseLeadingInteger(option.value).value_or(0); size >= 1) {
            // No window is higher, and the layout multiplies it.
            m_options.fonts.size = std::min(size, kLargestCoordinate);
        }
    }

    void SetFontFace(const Option& option) { SetUnlessEmpty(m_options.fonts.face, option); }
    void SetButtonFontFace(const Option& option) { SetUnlessEmpty(m_options.fonts.buttonFace, option); }

    void LogToServer(const Option&) { SetLogging(false); }
    void LogLocally(const Option&) { SetLogging(true); }
    void SetLogFolder(const Option& option) { SetFolder(m_options.timeLog.folder, option); }
    void SetCopyFolder(const Option& option) { SetFolder(m_options.timeLog.copyFolder, option); }

    // Of "1,3=0" the port is 1, the bit 3 and the level 0. The time log goes on in any case, while
    // its `local` is left as it is.
    void SetTriggerOption(const Option& option) {
        m_options.timeLog.on = true;
        std::string_view rest = option.value;
        const std::optional<int> port = ParseLeadingInteger(TakeUntil(rest, ','));
        const std::optional<Pair> bitAndLevel = ParsePair(rest, '=');
        // A faulty value thus also removes the trigger of an earlier option, without a message.
        m_options.trigger.reset();
        if (port && bitAndLevel) {
            m_options.trigger = TriggerOption{*port, bitAndLevel->first, bitAndLevel->second};
        }
    }

    void SetKeyFromSerial(const Option& option) {
        std::string_view rest = option.value;
        const std::string_view device = TakeUntil(rest, ',');
        // The -1 lets one test catch both a missing and a negative number. 0 passes.
        const int baudRate = ParseLeadingInteger(rest).value_or(-1);
        if (baudRate < 0) {
            m_app.ShowMessage("Problems with keyfromserial command");
            return;
        }
        // Only the two fixed names are stored in capitals: "com1" becomes "COM1", but a device's
        // path keeps its letters, since their case may matter.
        const std::string name = ToUpper(device);
        const bool isName = name == SerialKeysOption::kFirstPort || name == SerialKeysOption::kTelnet;
        m_options.serialKeys = SerialKeysOption{isName ? name : std::string(device), baudRate};
    }

    // An empty value keeps the former setting, so `face` can't become empty here.
    static void SetUnlessEmpty(std::string& setting, const Option& option) {
        if (!option.value.empty()) {
            setting = option.value;
        }
    }

    // Both switches turn the log on; the later of them decides where it goes.
    void SetLogging(bool local) {
        m_options.timeLog.on = true;
        m_options.timeLog.local = local;
    }

    void SetFolder(std::filesystem::path& setting, const Option& option);
    bool SettleLogFolder();

    // Only shows the message, in the code page of the moment, so a LANGUAGE before the faulty
    // option already counts. It is `refused` in Read that stops the start.
    std::nullopt_t Refuse(std::string_view option) {
        m_app.ShowMessage(
            fmt::format("Error in commandline. Unknown option \"{}\".", m_app.FromUtf8Lossy(option)));
        return std::nullopt;
    }

    QIVApp& m_app;
    ClientOptions m_options;
    // The code page is known only after the last option.
    std::string m_utf8Name;
};

// Read uses the names twice: it gives them to ReadCommandLine as the known options and then looks
// for a rule whose name equals the option's.
const OptionReader::Rule OptionReader::kRules[] = {
    {"LANGUAGE", &OptionReader::SetLanguage},
    {"NAME", &OptionReader::SetName},
    {"NAMEISIPADDRESS", &OptionReader::SetNameToAddresses, true},
    {"SERVER", &OptionReader::SetServers},
    {"CHANNEL", &OptionReader::SetChannel},
    {"SIZE", &OptionReader::SetSize},
    {"POSITION", &OptionReader::SetPosition},
    {"FONTSIZE", &OptionReader::SetFontSize},
    {"FONTFACE", &OptionReader::SetFontFace},
    {"BUTTONFONTFACE", &OptionReader::SetButtonFontFace},
    {"LOGTIME", &OptionReader::LogToServer, true},
    {"LOGTIMELOCAL", &OptionReader::LogLocally, true},
    {"COUNTTRIGGERS", &OptionReader::SetTriggerOption},
    {"KEYFROMSERIAL", &OptionReader::SetKeyFromSerial},
    {"XLSDIR", &OptionReader::SetLogFolder},
    {"XLSDIRSRV", &OptionReader::SetCopyFolder},
};

std::optional<ClientOptions> OptionReader::Read(std::span<const std::string> words) {
    std::vector<OptionSyntax> known;
    for (const Rule& rule : kRules) {
        known.push_back({rule.name});
    }
    // Mirrel opens no document: a word without a slash ends the options, even when it names a file. Each
    // option is applied as it is read, up to the first that is refused.
    bool refused = false;
    const auto apply = [&](Option&& option) {
        const Rule* rule = std::ranges::find(kRules, option.name, &Rule::name);
        if (rule == std::end(kRules)) {
            Refuse(option.name);
        } else {
            (this->*rule->apply)(option);
            // The switch has been applied by now, which does no harm, as Read returns nothing
            // after a refusal. A value "/foo" is reported as the unknown option "FOO".
            if (rule->isSwitch && option.value.starts_with('/')) {
                Refuse(ToUpper(option.value.substr(1)));
            } else {
                return true;
            }
        }
        refused = true;
        return false;
    };
    ReadCommandLine(words, known, FileWords::AreWords, apply);
    if (refused) {
        return std::nullopt;
    }
    m_options.name = m_app.FromUtf8Lossy(m_utf8Name);
    // Not before all options are read, since XLSDIR may come after LOGTIMELOCAL.
    return SettleLogFolder() ? std::optional(m_options) : std::nullopt;
}

void OptionReader::SetFolder(std::filesystem::path& setting, const Option& option) {
    // An absolute path replaces the home folder, a relative one is added to it. An empty value
    // must be refused separately, because it would yield the home folder itself.
    const std::filesystem::path folder = m_options.folders.home / PathFromUtf8(option.value);
    if (!option.value.empty() && IsDirectoryWritable(folder)) {
        setting = folder;
    } else {
        m_app.ShowMessage(
            fmt::format("Error in option \"{}\": Directory does not exist or you have no write permission.",
                        option.name));
    }
}

// Only a local log without a folder falls back on the home folder, also when XLSDIR was given but
// refused. The home folder isn't tested otherwise, so an unwritable one doesn't keep a client from
// starting that never writes there.
bool OptionReader::SettleLogFolder() {
    TimeLogOptions& log = m_options.timeLog;
    if (!log.local || !log.folder.empty()) {
        return true;
    }
    if (!IsDirectoryWritable(m_options.folders.home)) {
        m_app.ShowMessage("Error: Could not open home directory.");
        return false;
    }
    log.folder = m_options.folders.home;
    return true;
}

}  // namespace

// A new reader for each call keeps settings from carrying over. The language set in `app` stays,
// even when nothing is returned.
std::optional<ClientOptions> ReadClientOptions(std::span<const std::string> words,
                                               const ClientFolders& folders, QIVApp& app) {
    return OptionReader(folders, app).Read(words);
}

}  // namespace murvel
