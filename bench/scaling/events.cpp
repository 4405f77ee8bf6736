// The readers of messages, of the GameSafe, of the clients' configuration and of the command lines: events of
// many small parts, GameSafes of many small records, long lines and many options.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/scaling/scaling.h"
#include "client/link/configuration.h"
#include "client/startup/client_options.h"
#include "foundation/io/file.h"
#include "foundation/objects/archive.h"
#include "messaging/events/questionnaire_events.h"
#include "messaging/events/responses.h"
#include "messaging/events/session_events.h"
#include "messaging/events/treatment_events.h"
#include "messaging/messaging_classes.h"
#include "model/subject_state.h"
#include "server/files/game_safe_export.h"
#include "server/startup/session_settings.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_app.h"

namespace murvel::bench {
namespace {

namespace fs = std::filesystem;

// Messages and dialogs need an application. Made with the input, so that no reading pays for it.
test::TestApp& Application() {
    static test::TestApp app;
    RegisterMessagingClasses();
    return app;
}

const test::TempFolder& Folder() {
    static const test::TempFolder folder;
    return folder;
}

void ReadMessage(const std::string& input) {
    ObjectFromBytes(input);
}

// A plot input whose objects each name a few scopes of empty table names.
std::string MakePlotInputOfManyScopes(std::size_t bytes) {
    Application();
    CGESM_PGX_PlotInput input;
    for (std::size_t size = 0; size < bytes; size += 48) {
        input.objects.push_back(std::make_unique<QIVPlotObjectInput>(
            1, ScopeList{{"", 1}, {"", 2}, {"", 3}, {"", 4}, {"", 5}, {"", 6}, {"", 7}}));
    }
    return ObjectToBytes(input);
}

// The answers of a questionnaire: many empty questions and answers.
std::string MakeQuestionnaireOfEmptyAnswers(std::size_t bytes) {
    Application();
    CGESMQuesterDone done(1, "Person");
    for (std::size_t size = 0; size < bytes; size += 2) {
        done.AddAnswer("", "");
    }
    return ObjectToBytes(done);
}

// Table changes for Mirrel: many modifications of one record each, to a table of no variables.
std::string MakeModificationsOfOneRecord(std::size_t bytes) {
    Application();
    CGEMS_PGX_DBModify modify;
    const std::size_t each = ObjectToBytes(CGEMS_PGX_DBModify(CDBModification{1, {}, "t", {1}, {}})).size() -
                             ObjectToBytes(CGEMS_PGX_DBModify()).size();
    for (std::size_t size = 0; size < bytes; size += each) {
        modify.AddModification(CDBModification{1, DBOperation::ChangeRecord, "t", {1}, {}});
    }
    return ObjectToBytes(modify);
}

// A checker's verdict that holds the refused response, one within the other as deep as may be, around a
// response of many changes.
std::string MakeNestedVerdicts(std::size_t bytes) {
    Application();
    QIVDBModificationArray changes;
    for (std::size_t size = 0; size < bytes; size += 13) {
        changes.push_back({"t", "v", static_cast<int>(size), CValueReal(1.0)});
    }
    CGESM_PGX_StageDone response(2, 14, 5, 6, std::move(changes));
    CGEMS_PGX_CheckerMessage verdict(2, 14, 1, &response);
    return ObjectToBytes(verdict);
}

// A GameSafe of many small time logs.
std::string MakeGameSafeOfManyRecords(std::size_t bytes) {
    Application();
    MemorySink sink;
    CVersionArchive archive(sink, kFileVersion);
    const CGESMTimeLog log("x");
    for (std::size_t size = 0; size < bytes; size += 40) {
        archive.Write<std::int32_t>(1);
        WriteTaggedObject(archive, &log);
    }
    archive.Flush();
    return sink.Take();
}

void ExportGameSafe(const std::string& input) {
    const fs::path gameSafe = Folder() / "scaling.gsf";
    Folder().Write("scaling.gsf", input);
    if (!ExportGameSafe(gameSafe, Folder() / "scaling.txt", StageStateNames())) {
        throw std::runtime_error(Application().TakeMessages().at(0));
    }
}

// Mirrel's server file of one long line of addresses.
std::string MakeLongServerLine(std::size_t bytes) {
    Application();
    std::string line;
    while (line.size() < bytes) {
        line += "192.168.0.1,";
    }
    return line;
}

void FindServersInFile(const std::string& input) {
    const fs::path home = Folder().Write("home/server.pmq", input).parent_path();
    if (FindServers({.folders = {.home = home, .fixed = home}}).empty()) {
        throw std::runtime_error("no server");
    }
}

std::vector<std::string> Words(const std::string& input) {
    std::vector<std::string> words;
    for (std::size_t start = 0; start < input.size();) {
        const std::size_t end = std::min(input.find(' ', start), input.size());
        words.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Sorvane's command line of many short session prefixes.
std::string MakeManySessionPrefixes(std::size_t bytes) {
    Application();
    std::string line;
    while (line.size() < bytes) {
        line += "/sessionprefix a ";
    }
    line.pop_back();
    return line;
}

void ReadSorvaneCommandLine(const std::string& input) {
    if (!ReadSessionSettings(Words(input), Folder().Path())) {
        throw std::runtime_error(Application().TakeMessages().at(0));
    }
}

// Mirrel's command line of many fonts.
std::string MakeManyClientOptions(std::size_t bytes) {
    Application();
    std::string line;
    while (line.size() < bytes) {
        line += "/fontface Arial /name pc ";
    }
    line.pop_back();
    return line;
}

void ReadMirrelCommandLine(const std::string& input) {
    if (!ReadClientOptions(Words(input), {.home = Folder().Path(), .fixed = Folder().Path()},
                           Application().app)) {
        throw std::runtime_error(Application().TakeMessages().at(0));
    }
}

const bool registered = AddScalingCases({
    {"Decoded plot input, many objects of a few scopes", MakePlotInputOfManyScopes, ReadMessage},
    {"Decoded questionnaire answers, many empty texts", MakeQuestionnaireOfEmptyAnswers, ReadMessage},
    {"Decoded table changes, many modifications of one record", MakeModificationsOfOneRecord, ReadMessage},
    {"Decoded checker verdict, a refused response of many changes", MakeNestedVerdicts, ReadMessage},
    {"GameSafe export, many small records", MakeGameSafeOfManyRecords, ExportGameSafe},
    {"Mirrel's server.pmq, one long line", MakeLongServerLine, FindServersInFile},
    {"Sorvane's command line, many session prefixes", MakeManySessionPrefixes, ReadSorvaneCommandLine},
    {"Mirrel's command line, many options", MakeManyClientOptions, ReadMirrelCommandLine},
});

}  // namespace
}  // namespace murvel::bench
