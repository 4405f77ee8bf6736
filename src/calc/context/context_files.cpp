// The text form and the stored form of a context.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "calc/context/multi_var_table.h"
#include "calc/values/value_archive.h"
#include "foundation/io/text_stream.h"
#include "foundation/objects/archive.h"

namespace murvel {
namespace {

// A load with more scopes than this fails.
constexpr std::size_t kMaxStoredScopes = 1000;

struct StoredScope {
    ScopeKind kind = ScopeKind::NamedTable;
    std::string tableName;
};

}  // namespace

// Each table starts with a line of its own, so with prefix "P" a table named "Data" begins with P,
// TABLE and Data between TABs, followed by the table's own lines.
void CMultiVarTable::WriteText(TextWriter& file, std::string_view prefix) const {
    m_tables.ForEach([&](const CVarTable& table) {
        file.WriteLine(fmt::format("{}\tTABLE\t{}", prefix, table.GetName()));
        table.WriteText(file, prefix);
    });
}

// The tables must come first, because loading a scope binds it by name to a table that has to be
// there already.
void CMultiVarTable::Serialize(CVersionArchive& archive) {
    SerializeTables(archive);
    SerializeScopes(archive);
}

void CMultiVarTable::SerializeTables(CVersionArchive& archive) {
    // Scopes and queued items point at the present tables, which adopt destroys later, so they
    // have to go before anything is read.
    if (archive.IsLoading()) {
        ClearScopes();
        CancelTrial();
        ClearChanges();
    }
    archive.Int32(m_defaultIterations);
    archive.Flag32(m_autoScope);
    if (archive.IsStoring()) {
        std::vector<CVarTable*> tables;
        m_tables.ForEach([&](CVarTable& table) { tables.push_back(&table); });
        archive.List(tables, [&](CVarTable* table) {
            SerializeTag(archive, "CVarTable");
            table->Serialize(archive);
        });
        return;
    }
    // The tables are found by name only once they all have theirs. What was read before a fault stays.
    std::vector<std::unique_ptr<CVarTable>> tables;
    // Replaces the tables of the context with those read so far. It runs exactly once, either
    // after a complete read or on the way out of a failed one. An entry is null if the fault came
    // before its table was made.
    const auto adopt = [&] {
        m_tables.Clear();
        for (std::unique_ptr<CVarTable>& table : tables) {
            if (table) {
                m_tables.Append(std::move(table));
            }
        }
    };
    try {
        archive.List(tables, [&](std::unique_ptr<CVarTable>& table) {
            // The table is put in the list before it is read, so that a fault halfway through
            // still leaves its first part for adopt.
            table = std::make_unique<CVarTable>();
            SerializeTag(archive, "CVarTable");
            table->Serialize(archive);
        });
        // In these older archives the names follow in one list after all tables, in the same
        // order. The counts must agree before names are assigned by index.
        if (archive.GetVersion() < CVarTable::kFirstVersionWithName) {
            std::vector<std::string> names;
            archive.TextList(names);
            archive.Require(names.size() == tables.size());
            for (std::size_t index = 0; index < names.size(); ++index) {
                tables[index]->SetName(std::move(names[index]));
            }
        }
    } catch (...) {
        adopt();
        throw;
    }
    adopt();
}

void CMultiVarTable::SerializeScopes(CVersionArchive& archive) {
    // Records and scopes travel as two parallel lists, matched by position.
    std::vector<std::int32_t> records;
    std::vector<StoredScope> scopes;
    for (const CVarTableDescriptor* scope : m_scopes.Chain()) {
        records.push_back(scope->record);
        scopes.push_back({scope->kind, scope->tableName});
    }
    archive.Int32Array(records);
    archive.List(scopes, [&](StoredScope& scope) {
        SerializeTag(archive, "CVarTableDescriptor");
        archive.Enum32(scope.kind, ScopeKind::BoundedIterator);
        archive.Text(scope.tableName);
    });
    if (archive.IsLoading()) {
        archive.Require(records.size() == scopes.size() && scopes.size() <= kMaxStoredScopes);
        // No loop is running in the new context, so every scope just stands on its record.
        ClearScopes();
        for (std::size_t index = 0; index < scopes.size(); ++index) {
            // Open leaves the scope before its first record, so the stored record is set
            // afterwards.
            Open(ScopeKind::NamedTable, scopes[index].tableName).record = records[index];
        }
    }
}

}  // namespace murvel
