// Tests what a response wants to write before any of it touches the tables. Mirrel's own responses always
// pass. Others could name records that do not exist, forge lines of the data files through a variable's name,
// or hold up the room with the message that a text cannot be stored in a number.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "server/run/run_context.h"

namespace murvel {

// For one response.
class ResponseScreening {
public:
    explicit ResponseScreening(const RunContext& run) : m_run(run) {}

    // A change may name the next new record of its table, which then counts as one that exists.
    bool AdmitsChanges(const QIVDBModificationArray& changes);
    bool AdmitsScopes(const ScopeList& scopes) const;
    // Records that are to be copied into that table.
    bool AdmitsRecords(std::string_view table, const CVarTable& records) const;

private:
    int RecordCount(std::string_view table) const;
    bool AdmitsValue(std::string_view table, std::string_view variable, ValueType type) const;

    const RunContext& m_run;
    std::map<std::string, int, std::less<>> m_newRecords;
};

}  // namespace murvel
