#include "server/recovery/saved_session.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/io/paths.h"
#include "foundation/io/text_stream.h"
#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

void Put(CMultiVarTable& tables, CVarTable table) {
    CVarTable& kept = tables.CreateTable(table.GetName());
    kept = std::move(table);
}

// Calls `use(treatment, table)` for each block that has records, and gives it the table to keep. A header may
// name an element whose index the loader evaluates, and that index may read the time or draw a random number.
template <typename Use>
void ForEachBlock(LineReader& file, const ClockAndGenerator& clockAndGenerator, Use use) {
    CMultiVarTable scratch;
    scratch.SetClockAndGenerator(clockAndGenerator);
    while (const std::optional<LoadedBlock> block = scratch.LoadTable(file, {.leadingColumns = true})) {
        std::optional<CVarTable> table = scratch.RemoveTable(block->table);
        scratch.ClearChanges();
        if (table && table->GetRecordCount() > 0) {
            use(block->treatment, std::move(*table));
        }
    }
}

bool ReadDatabaseFile(const std::filesystem::path& path, const ClockAndGenerator& clockAndGenerator,
                      SavedSession& saved) {
    try {
        TextFileReader file(path);
        saved.tablesFile = PathFromUtf8(file.ReadLine().value_or(""));
        ForEachBlock(file, clockAndGenerator, [&saved](int treatment, CVarTable&& table) {
            if (table.GetName() == strSession) {
                saved.subjects = table.GetRecordCount();
                saved.treatmentNumber = treatment;
            }
            Put(saved.tables, std::move(table));
        });
    } catch (const FileError&) {
        return false;
    }
    return saved.subjects > 0;
}

// Follows the tables file up to the end of the last saved treatment.
class TablesFileScan {
public:
    explicit TablesFileScan(SavedSession& saved) : m_saved(saved) {}

    void Add(int treatment, CVarTable table) {
        const bool isSubjects = table.GetName() == strSubjects;
        const bool isSession = table.GetName() == strSession;
        const bool cutShort = (isSubjects || isSession) && table.GetRecordCount() < m_saved.subjects;
        if (treatment > m_saved.treatmentNumber || cutShort) {
            return;
        }
        // "session" is written when a treatment ends, with the treatment's profits added to it. Until then
        // they are in "subjects", which may be that of an earlier treatment that was interrupted too.
        if (isSubjects) {
            m_unpaidSubjects = table;
        } else if (isSession) {
            m_unpaidSubjects.reset();
        }
        if (treatment == m_saved.treatmentNumber) {
            if (isSubjects) {
                m_saved.history.push_back(table);
            }
            Put(m_latest, std::move(table));
        }
    }

    // Of a table that both files have, the tables file has the later version only if the treatment ended.
    void Merge() {
        const bool finished = m_latest.FindTable(strSession) != nullptr;
        for (int index = 0; index < m_latest.GetTableCount(); ++index) {
            const CVarTable& table = m_latest.GetTable(index);
            const bool inDatabaseFile = m_saved.tables.FindTable(table.GetName()) != nullptr;
            if (finished ? inDatabaseFile : !inDatabaseFile) {
                Put(m_saved.tables, table);
            }
        }
        if (m_unpaidSubjects) {
            Put(m_saved.tables, *m_unpaidSubjects);
        }
    }

private:
    SavedSession& m_saved;
    CMultiVarTable m_latest;
    std::optional<CVarTable> m_unpaidSubjects;
};

// The session's name, the treatment's number and the table's name.
std::string_view BlockFieldsOf(std::string_view line) {
    constexpr int kBlockFields = 3;
    std::string_view cells = line;
    for (int field = 0; field < kBlockFields; ++field) {
        TakeUntil(cells, '\t');
    }
    return line.substr(0, line.size() - cells.size());
}

// A crash may have cut a row in the middle of a number, and a later session may have gone on below it. Such a
// row has fewer TABs than its header.
std::string WithoutCutRows(std::string_view text) {
    std::string whole;
    std::string_view header;
    for (const std::string_view line : Split(text, '\n')) {
        if (BlockFieldsOf(line) != BlockFieldsOf(header)) {
            header = line;
        }
        if (std::ranges::count(line, '\t') >= std::ranges::count(header, '\t')) {
            whole.append(line) += '\n';
        }
    }
    return whole;
}

bool ReadTablesFile(const ClockAndGenerator& clockAndGenerator, SavedSession& saved) {
    std::string text;
    try {
        text = WithoutCutRows(ReadWholeFile(saved.tablesFile));
    } catch (const FileError&) {
        return false;
    }
    MemorySource source(text);
    LineReader file(source);
    TablesFileScan scan(saved);
    ForEachBlock(file, clockAndGenerator,
                 [&scan](int treatment, CVarTable&& table) { scan.Add(treatment, std::move(table)); });
    scan.Merge();
    return true;
}

std::optional<SavedSession> ReadBothFiles(const std::filesystem::path& databaseFile,
                                          const ClockAndGenerator& clockAndGenerator) {
    SavedSession saved;
    if (!ReadDatabaseFile(databaseFile, clockAndGenerator, saved)) {
        ShowMessage("Could not open @db file.");
        return std::nullopt;
    }
    if (!saved.tablesFile.empty() && !ReadTablesFile(clockAndGenerator, saved)) {
        ShowMessage(fmt::format("Could not find or open xls file \"{}\".", PathToText(saved.tablesFile)));
        return std::nullopt;
    }
    return saved;
}

}  // namespace

std::optional<SavedSession> ReadSavedSession(const std::filesystem::path& databaseFile,
                                             const ClockAndGenerator& clockAndGenerator) {
    try {
        return ReadBothFiles(databaseFile, clockAndGenerator);
    } catch (const std::bad_alloc&) {
        ShowMessage("There is not enough memory to reload the database.");
        return std::nullopt;
    }
}

}  // namespace murvel
