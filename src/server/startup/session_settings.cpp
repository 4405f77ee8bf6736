/*
 * Turns the words of the command line into the settings of a session. ReadSessionSettings settles
 * the home directory, points every other directory at it and derives a session name from the start
 * time; OptionReader then changes these defaults option by option. The order of the options
 * matters: a later one overwrites an earlier one, and relative directories depend on the home
 * directory set so far. The first step that returns false ends the reading, and the caller gets
 * nothing.
 */
#include "server/startup/session_settings.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "foundation/app/app.h"
#include "foundation/app/command_line.h"
#include "foundation/app/dialogs.h"
#include "foundation/app/system.h"
#include "foundation/io/file.h"
#include "foundation/io/paths.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"
#include "messaging/transport/network.h"

namespace murvel {
namespace {

namespace fs = std::filesystem;

using Directories = std::vector<fs::path SessionSettings::*>;

// The constructor, the DIR option and the disk check all go through this list. A new directory
// member has to be added here, or it stays empty and is never checked.
const Directories& AllDirectories() {
    using S = SessionSettings;
    static const Directories all = {&S::mirrelDir, &S::xlsDir, &S::sbjDir,  &S::smxDir, &S::adrDir,
                                    &S::payDir,    &S::gsfDir, &S::tempDir, &S::homeDir};
    return all;
}

struct DirectoryOption {
    std::string_view name;
    Directories directories;
};

// One option can set several members, and the last one to name a member wins. DATADIR a followed
// by SBJDIR b leaves xlsDir and smxDir at a and sbjDir at b; in the reverse order all three are at
// a.
const std::vector<DirectoryOption>& DirectoryOptions() {
    using S = SessionSettings;
    static const std::vector<DirectoryOption> options = {
        {"DATADIR", {&S::xlsDir, &S::sbjDir, &S::smxDir}},
        {"XLSDIR", {&S::xlsDir}},
        {"SBJDIR", {&S::sbjDir}},
        {"PRIVDIR", {&S::adrDir, &S::payDir}},
        {"ADRDIR", {&S::adrDir}},
        {"PAYDIR", {&S::payDir}},
        {"GSFDIR", {&S::gsfDir}},
        {"SMXDIR", {&S::smxDir}},
        {"TEMPDIR", {&S::tempDir}},
        {"MIRRELDIR", {&S::mirrelDir}},
        {"HOMEDIR", {&S::homeDir}},
        {"DIR", AllDirectories()},
    };
    return options;
}

// Returns false so that a caller can report and give up in one expression, also behind "||".
bool Fail(std::string_view message) {
    ShowMessage(message);
    return false;
}

// Applies the options one by one. Each step returns false, after its message, when start-up must end.
class OptionReader {
public:
    // The working directory is a copy of the home directory as it is before any option. The
    // document, the treatment and HOMEDIR itself are taken relative to it, even after HOMEDIR has
    // changed the settings.
    OptionReader(SessionSettings& settings, std::string dateStamp)
        : m_settings(settings), m_workingDirectory(settings.homeDir), m_dateStamp(std::move(dateStamp)) {}

    bool Read(std::span<const std::string> words) {
        std::vector<OptionSyntax> known;
        for (const PlainOption& option : PlainOptions()) {
            known.push_back(option.syntax);
        }
        for (const DirectoryOption& option : DirectoryOptions()) {
            known.push_back({option.name});
        }
        const CommandLine commandLine = ReadCommandLine(words, known);
        if (!commandLine.document.empty()) {
            // An absolute document path replaces the working directory in this join.
            m_settings.document = m_workingDirectory / PathFromUtf8(commandLine.document);
        }
        // all_of stops at the first option that fails, so those after it have no effect.
        const bool applied =
            std::ranges::all_of(commandLine.options, [this](const Option& option) { return Apply(option); });
        // Puts in the prefixes that no AskSessionName has used up.
        PrefixSessionName();
        return applied;
    }

private:
    struct PlainOption {
        OptionSyntax syntax;
        bool (OptionReader::*apply)(const std::string& value) = nullptr;
    };

    static std::span<const PlainOption> PlainOptions() {
        static const PlainOption options[] = {
            {{"LANGUAGE"}, &OptionReader::SetLanguage},
            {{"CHANNEL"}, &OptionReader::SetChannel},
            {{"TREATMENT"}, &OptionReader::SetTreatment},
            {{"ASKSESSIONNAME", false}, &OptionReader::AskSessionName},
            {{"SESSIONPREFIX"}, &OptionReader::AddSessionPrefix},
            {{"CHECKDISKSPACE"}, &OptionReader::CheckDiskSpace},
        };
        return options;
    }

    bool Apply(const Option& option) {
        for (const PlainOption& plain : PlainOptions()) {
            if (plain.syntax.name == option.name) {
                return (this->*plain.apply)(option.value);
            }
        }
        const auto directory = std::ranges::find(DirectoryOptions(), option.name, &DirectoryOption::name);
        if (directory != DirectoryOptions().end()) {
            return SetDirectoryOption(*directory, option.value);
        }
        return Fail(fmt::format("Error in commandline. Unknown option \"{}\"",
                                GetTheApp().FromUtf8Lossy(option.name)));
    }

    bool SetLanguage(const std::string& name) {
        // An unknown language is only reported; unlike the other faulty options, it does not end
        // the start-up.
        if (!GetTheApp().SetLanguageByName(name)) {
            ShowMessage("unknown language parameter");
        }
        return true;
    }

    bool SetChannel(const std::string& value) {
        const std::optional<int> channel = ParseLeadingInteger(value);
        if (!channel || !IsValidChannel(*channel)) {
            return Fail("Error in commandline: Illegal port number.");
        }
        m_settings.channel = *channel;
        return true;
    }

    bool SetDirectoryOption(const DirectoryOption& option, const std::string& value) {
        // HOMEDIR starts from the working directory, so a second HOMEDIR does not build on the
        // first. It sets homeDir alone: directories not named by an option stay where they were.
        const fs::path& base = option.name == "HOMEDIR" ? m_workingDirectory : m_settings.homeDir;
        const std::optional<fs::path> path = ResolvePath(base, PathFromUtf8(value));
        if (value.empty() || !path) {
            return Fail(fmt::format("Illegal Directory in option {}", option.name));
        }
        if (!IsDirectoryWritable(*path)) {
            return Fail(fmt::format(
                "Error in option \"{}\": Directory does not exist or you have no write permission.",
                option.name));
        }
        // Reached only after all checks, so a refused option leaves every member as it was.
        for (const auto directory : option.directories) {
            m_settings.*directory = *path;
        }
        return true;
    }

    bool SetTreatment(const std::string& value) {
        const fs::path given = PathFromUtf8(value);
        const fs::path path = m_workingDirectory / given;
        std::error_code ignored;
        // Directories are ruled out first, because some platforms let a directory be opened for
        // reading. The reader is only a test and is dropped at once.
        if (fs::is_directory(path, ignored) || !TryOpen<FileReader>(path)) {
            return Fail("Error: Could not open file: " + PathToText(given));
        }
        m_settings.treatment = path;
        return true;
    }

    bool AskSessionName(const std::string& /*value*/) {
        // The prefixes given so far become part of the proposal. Those that follow this option are
        // put before the experimenter's answer.
        PrefixSessionName();
        const std::string proposal = GetTheApp().FromUtf8Lossy(m_settings.sessionName);
        // Cancelling ends the loop and with it the start-up. An answer without the date is
        // refused, and the next question shows the first proposal again.
        while (const std::optional<std::string> answer = AskForStringWithDefault("Session name", proposal)) {
            if (answer->find(m_dateStamp) != std::string::npos) {
                m_settings.sessionName = GetTheApp().ToUtf8(*answer);
                return true;
            }
            ShowMessage("The session name must contain the date.");
        }
        return false;
    }

    // Each prefix goes before those given earlier. They are put in place together, so that many of them cost
    // their length rather than its square.
    bool AddSessionPrefix(const std::string& prefix) {
        m_prefixes.push_back(prefix);
        return true;
    }

    void PrefixSessionName() {
        std::string name;
        // Walks backwards so that the newest prefix comes first: "a_" and then "b_" turn the name
        // "N" into "b_a_N". The list is cleared afterwards, so that a second call does not add
        // them again.
        for (auto prefix = m_prefixes.rbegin(); prefix != m_prefixes.rend(); ++prefix) {
            name += *prefix;
        }
        m_settings.sessionName = std::move(name) + m_settings.sessionName;
        m_prefixes.clear();
    }

    bool CheckDiskSpace(const std::string& size) {
        constexpr std::uint64_t kKilobyte = 1024;
        // The last character is the unit and the rest is the number: "123k" has 3 digits and the
        // unit "k". The test for an empty value keeps 0 - 1 from wrapping around.
        const std::size_t digits = size.empty() ? 0 : size.size() - 1;
        const std::optional<int> number = ParseLeadingInteger(size.substr(0, digits));
        if (!number) {
            return Fail("Check disk option not a number.");
        }
        const std::string unit = ToUpper(size.substr(digits));
        if (unit != "K" && unit != "M") {
            return Fail("Check disk option size has format 123k of 123m");
        }
        // Widened before the multiplication, as an int would overflow: "4096m" needs 4096 * 1024 *
        // 1024 = 4294967296 bytes.
        const std::uint64_t needed =
            static_cast<std::uint64_t>(*number) * kKilobyte * (unit == "M" ? kKilobyte : 1);
        // Looks at the directories as the options so far have set them. Each must have the whole
        // amount available; directories that share a disk are not added up.
        return std::ranges::all_of(AllDirectories(), [&](const auto directory) {
            std::error_code error;
            const fs::space_info space = fs::space(m_settings.*directory, error);
            if (error) {
                return Fail("could not get disk space.");
            }
            return space.available >= needed || Fail("Not enough disk space available.");
        });
    }

    SessionSettings& m_settings;
    const fs::path m_workingDirectory;
    const std::string m_dateStamp;
    std::vector<std::string> m_prefixes;
};

bool FindHomeDirectory(fs::path& directory) {
    std::error_code error;
    // The parameter is also the result: an empty path is replaced by the current directory of the
    // process, and a given one is only tested.
    if (directory.empty()) {
        directory = fs::current_path(error);
    }
    if (error) {
        return Fail("_getcwd error");
    }
    return IsDirectoryWritable(directory) || Fail("Error: Could not open home directory.");
}

}  // namespace

SessionSettings::SessionSettings(const fs::path& directory) {
    for (const auto member : AllDirectories()) {
        this->*member = directory;
    }
}

fs::path SessionSettings::SessionFile(const fs::path& directory, std::string_view ending) const {
    // The ending is appended to the text, so dots in the session name do no harm. relative_path
    // drops a leading root, which would otherwise make the join discard the directory: "/x" with
    // ".pay" in "/p" gives "/p/x.pay".
    return directory / PathFromUtf8(sessionName + std::string(ending)).relative_path();
}

std::optional<SessionSettings> ReadSessionSettings(std::span<const std::string> words,
                                                   fs::path workingDirectory) {
    if (!FindHomeDirectory(workingDirectory)) {
        return std::nullopt;
    }
    SessionSettings settings(workingDirectory);
    std::error_code ignored;
    fs::remove(settings.mirrelDir / kClientSignalFileName, ignored);

    const std::optional<CalendarTime> startTime = ReadStartTime();
    if (!startTime) {
        return std::nullopt;
    }
    // The name must be set before the options are read, since prefixes and the proposal build on
    // it. Name and date stamp come from the same start time, so they agree even around midnight.
    settings.sessionName = DateTimeStamp(*startTime);
    if (!OptionReader(settings, DateStamp(*startTime)).Read(words)) {
        return std::nullopt;
    }
    return settings;
}

}  // namespace murvel
