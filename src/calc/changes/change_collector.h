// The change collector of a context: which records of which tables were added or changed since it was last
// cleared. Sorvane builds the table changes for its clients and its table windows from it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace murvel {

// The changes of one table. Both lists ascend, and no record is in both.
class QIVDBChangeInfo {
public:
    explicit QIVDBChangeInfo(std::string table) : m_table(std::move(table)) {}

    const std::string& GetTableName() const { return m_table; }
    const std::vector<int>& GetAdded() const { return m_added; }
    const std::vector<int>& GetChanged() const { return m_changed; }

    void NoteAdded(int record);
    void NoteChanged(int record);
    // NoteChanged for every record below the count, in time that follows the records that were not noted
    // yet, so that a wide table's new variables are noted at once.
    void NoteAllChanged(int recordCount);

private:
    std::string m_table;
    std::vector<int> m_added;
    std::vector<int> m_changed;
};

// Iterates over the tables in the order in which they first changed. A table may have been removed or
// replaced since, so look it up and mind its record count.
class QIVMultiDBChangeInfo {
public:
    // The table's changes, appended empty when it has none yet.
    QIVDBChangeInfo& GetChangeInfo(std::string_view table);

    void Clear() {
        m_tables.clear();
        m_indexes.clear();
    }
    bool IsEmpty() const { return m_tables.empty(); }
    auto begin() const { return m_tables.begin(); }
    auto end() const { return m_tables.end(); }

private:
    std::vector<QIVDBChangeInfo> m_tables;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> m_indexes;
};

}  // namespace murvel
