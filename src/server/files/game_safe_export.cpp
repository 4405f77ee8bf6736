/*
 * Turns a GameSafe into a text file and tells the user what went wrong. Records are read and
 * written one by one into a SafeFileWriter, and damage in a record comes back as text rather than
 * as an exception, so that what was read before it can still be committed.
 */
#include "server/files/game_safe_export.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/io/paths.h"
#include "foundation/io/text_stream.h"
#include "messaging/messaging_classes.h"
#include "server/files/game_safe.h"

namespace murvel {
namespace {

namespace fs = std::filesystem;

// Returns what is wrong with a damaged record.
std::optional<std::string> WriteRecords(GameSafeReader& reader, TextWriter& text,
                                        const StageStateNames& stateNames) {
    // Records without an event are counted but not written: if record 2 is empty, the text goes
    // from 1 to 3.
    int number = 0;
    try {
        for (; const std::optional<GameSafeRecord> record = reader.ReadRecord(); ++number) {
            if (record->event) {
                record->event->WriteText(text, fmt::format("{}\t", number), stateNames);
            }
        }
    } catch (const ArchiveError& error) {
        return fmt::format("{} in record {}", error.what(), number);
    }
    return std::nullopt;
}

bool ReportDamage(const fs::path& gameSafe, std::string_view damage) {
    ShowMessage(fmt::format("Could not read \"{}\": {}", PathToText(gameSafe), damage));
    return false;
}

}  // namespace

bool ExportGameSafe(const fs::path& gameSafe, const fs::path& text, const StageStateNames& stateNames) {
    RegisterMessagingClasses();
    try {
        const auto reader = TryOpen<GameSafeReader>(gameSafe);
        if (!reader) {
            ShowMessage("WriteError");
            return false;
        }
        SafeFileWriter file(text);
        TextWriter writer(file);
        const std::optional<std::string> damage = WriteRecords(*reader, writer, stateNames);
        // Committed even after damage, so the text keeps the events before the damaged record.
        file.Commit();
        return !damage || ReportDamage(gameSafe, *damage);
    } catch (const ArchiveError& error) {
        // WriteRecords catches its own, so this one comes from opening the reader.
        return ReportDamage(gameSafe, error.what());
    } catch (const FileError& error) {
        ShowMessage(fmt::format("Could not export to \"{}\": {}", PathToText(text), error.what()));
        return false;
    }
}

}  // namespace murvel
