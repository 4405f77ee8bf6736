/*
 * Turns a configuration file into a filled SimulationConfiguration, or into a message and nothing.
 * ReadConfiguration lends an empty configuration to a ConfigurationReader, which splits each line
 * into keyword and value and lets ReadSetting pick the handler. Programs and initial tables are
 * loaded as soon as their line is met, so the first fault in file order ends the reading. Only
 * after the last line are missing keywords looked for, which lets the lines come in any order. The
 * default output path is made last, because it is built from the finished name.
 */
#include "tools/simulation/configuration.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <new>
#include <set>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "calc/language/parse.h"
#include "foundation/app/dialogs.h"
#include "foundation/app/system.h"
#include "foundation/io/paths.h"
#include "foundation/io/text_stream.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

using Lifetime = SimulationConfiguration::Lifetime;
using Program = SimulationConfiguration::Program;

// At the first blank or TAB. The value has no white space in front, and is empty when there is none.
std::pair<std::string_view, std::string_view> SplitKeywordAndValue(std::string_view text) {
    // Without a separator the search gives npos, which min turns into the length. The value is
    // then an empty piece at the end of the text, where substr(npos) would throw.
    const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
    return {text.substr(0, end), TrimLeft(text.substr(end))};
}

std::optional<Lifetime> ParseLifetime(std::string_view text) {
    constexpr std::pair<std::string_view, Lifetime> kLifetimes[] = {
        {"period", Lifetime::Period}, {"treatment", Lifetime::Treatment}, {"session", Lifetime::Session}};
    for (const auto& [name, lifetime] : kLifetimes) {
        if (name == text) {
            return lifetime;
        }
    }
    return std::nullopt;
}

// The max keeps the length from wrapping below zero: a lone quote has size 1, so the result is
// substr(1, 0), which is empty. With "a.xls" in quotes the size is 7 and the five characters
// between them remain.
std::string_view WithoutQuotes(std::string_view text) {
    return text.starts_with('"') ? text.substr(1, std::max<std::size_t>(text.size(), 2) - 2) : text;
}

// The false result lets a caller write `ok || Refuse(...)`, where the message appears only when
// the left side fails.
template <typename... Arguments>
bool Refuse(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    ShowMessage(fmt::format(format, std::forward<Arguments>(arguments)...));
    return false;
}

// Every step returns false after a message.
class ConfigurationReader {
public:
    ConfigurationReader(SimulationConfiguration& configuration, const ClockAndGenerator& clockAndGenerator)
        : m_configuration(configuration), m_clockAndGenerator(clockAndGenerator) {}

    bool Read(const std::filesystem::path& path) {
        m_configuration.inputs.push_back(path);
        // The handler below is for the configuration file itself. The loaders of the files it
        // names catch their own FileError, so a missing program is not reported as a missing
        // configuration.
        try {
            TextFileReader file(path);
            while (const auto line = file.ReadLine()) {
                // Trimming first lets a keyword be indented, and turns a line of white space into
                // an empty one, which is passed over.
                if (!ReadLine(TrimLeft(*line))) {
                    return false;
                }
            }
        } catch (const FileError&) {
            return Refuse("Error: Could not open configuration file {}", PathToText(path));
        }
        const std::string_view missing = FindMissingKeyword();
        return missing.empty() || Refuse("{} not specified", missing);
    }

private:
    // The order decides which absent program is reported first. The pointers lead into the
    // configuration, so LoadProgramFile's result can be stored through them even though this
    // method is const.
    std::array<Program*, 4> Programs() const {
        return {&m_configuration.preSimulation, &m_configuration.preRun, &m_configuration.period,
                &m_configuration.postRun};
    }

    bool ReadLine(std::string_view line) {
        if (line.empty()) {
            return true;
        }
        const auto [keyword, value] = SplitKeywordAndValue(line);
        // A keyword without a value takes the same way as an unknown one: "NumRuns" alone gives
        // "unknownCommand NumRuns". The handlers can therefore count on a value that is not empty.
        const std::optional<bool> accepted = value.empty() ? std::nullopt : ReadSetting(keyword, value);
        return accepted ? *accepted : Refuse("unknownCommand {}", line);
    }

    // Nothing for an unknown keyword.
    std::optional<bool> ReadSetting(std::string_view keyword, std::string_view value) {
        if (keyword == "Table") {
            return DeclareTable(value);
        }
        if (keyword == "Name") {
            return ReadName(value);
        }
        if (keyword == "InitialTables") {
            return LoadInitialTables(value);
        }
        if (keyword == "NumRuns") {
            return ReadCount(keyword, value, m_configuration.numRuns);
        }
        if (keyword == "NumPeriods") {
            return ReadCount(keyword, value, m_configuration.numPeriods);
        }
        if (keyword == "OutFile") {
            // A later OutFile line replaces an earlier one, unlike InitialTables, which may come
            // only once.
            m_configuration.output = PathFromText(TrimRight(value));
            return true;
        }
        // The keywords come from the configuration's own Program members, so the names accepted
        // here and those reported as missing cannot drift apart.
        for (Program* program : Programs()) {
            if (keyword == program->keyword) {
                program->tree = LoadProgramFile(TrimRight(value));
                return program->tree || Refuse("Syntax error in {}", program->description);
            }
        }
        return std::nullopt;
    }

    bool DeclareTable(std::string_view value) {
        const auto [name, lifetimeText] = SplitKeywordAndValue(value);
        // The rest of the line must be exactly one lifetime word: "subjects period" is accepted,
        // while a missing word or "period x" is refused. This is checked before the name is looked
        // up, so even a repeated declaration needs a valid lifetime.
        const std::optional<Lifetime> lifetime = ParseLifetime(TrimRight(lifetimeText));
        if (!lifetime) {
            return Refuse("Error in lifetime {}", value);
        }
        // The first declaration of a name counts.
        if (m_declaredTables.emplace(name).second) {
            m_configuration.tables.push_back({std::string(name), *lifetime});
        }
        return true;
    }

    bool ReadName(std::string_view value) {
        const std::optional<CalendarTime> now = ReadStartTime();
        // The value is not empty here, so a name that was set is not empty either, and
        // FindMissingKeyword can take an empty name as a missing one.
        if (now) {
            m_configuration.name = std::string(value) + DateTimeStamp(*now);
        }
        return now.has_value();
    }

    static bool ReadCount(std::string_view keyword, std::string_view value, int& count) {
        const std::optional<int> number = ParseLeadingInteger(value);
        // A failed parse leaves the old count in place.
        count = number.value_or(count);
        return number || Refuse("Error in {} ", keyword);
    }

    // With the leading columns, so that the output of one simulation can start the next.
    bool LoadInitialTables(std::string_view value) {
        if (m_configuration.initialTables) {
            return Refuse("only one InitialTables command possible ");
        }
        try {
            // White space goes first, so that a closing quote is the last character when
            // WithoutQuotes cuts it off.
            TextFileReader file(NoteInput(WithoutQuotes(TrimRight(value))));
            CMultiVarTable& tables = m_configuration.initialTables.emplace();
            tables.SetClockAndGenerator(m_clockAndGenerator);
            // Each call loads one table, and the first false ends the loop, so the body has
            // nothing to do.
            while (tables.LoadTable(file, {.leadingColumns = true})) {
            }
            return true;
        } catch (const FileError&) {
            return Refuse("Could not open parameter file. {}", value);
        } catch (const std::bad_alloc&) {
            // Dropping the tables read so far gives their memory back before the message is built.
            m_configuration.initialTables.reset();
            return Refuse("There is not enough memory to read the parameter file. {}", value);
        }
    }

    std::unique_ptr<CCalcProgram> LoadProgramFile(std::string_view name) {
        try {
            // The added line end closes the last line of a program even when the file does not.
            return ParseProgram(ToLf(ReadWholeFile(NoteInput(name))) + '\n');
        } catch (const FileError&) {
            Refuse("Could not open file. {}", name);
            return nullptr;
        }
    }

    std::filesystem::path NoteInput(std::string_view name) {
        // The reference points into a growing vector and holds only until the next input is noted.
        // Both callers use it at once to open their file.
        return m_configuration.inputs.emplace_back(PathFromText(name));
    }

    // Gives only the first missing keyword, or an empty text when the configuration is complete.
    std::string_view FindMissingKeyword() const {
        // Both counts start at -1, so anything below zero reads as not given, while 0 passes.
        const std::pair<bool, std::string_view> settings[] = {
            {m_configuration.name.empty(), "Name"},
            {m_configuration.numRuns < 0, "NumRuns"},
            {m_configuration.numPeriods < 0, "NumPeriods"},
            {!m_configuration.initialTables, "InitialTables"},
        };
        for (const auto& [isMissing, keyword] : settings) {
            if (isMissing) {
                return keyword;
            }
        }
        for (const Program* program : Programs()) {
            if (!program->tree) {
                return program->keyword;
            }
        }
        return {};
    }

    SimulationConfiguration& m_configuration;
    std::set<std::string, std::less<>> m_declaredTables;
    const ClockAndGenerator& m_clockAndGenerator;
};

}  // namespace

std::optional<SimulationConfiguration> ReadConfiguration(const std::filesystem::path& path,
                                                         const ClockAndGenerator& clockAndGenerator) {
    SimulationConfiguration configuration;
    if (!ConfigurationReader(configuration, clockAndGenerator).Read(path)) {
        return std::nullopt;
    }
    // This has to wait for the end of the file, since an OutFile or Name line may stand anywhere
    // in it.
    if (configuration.output.empty()) {
        configuration.output = PathFromText(configuration.name + ".xls");
    }
    return configuration;
}

}  // namespace murvel
