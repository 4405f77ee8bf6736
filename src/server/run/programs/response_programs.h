// Runs the programs of the button, item, chat box or plot input that a subject has responded with.
//
// A program on "globals" or "summary" runs once. One on "subjects" or "session" runs on the subject's own
// record or, if it has a condition, wherever that holds. The rest depends on the kind of response.
#pragma once

#include <span>
#include <string_view>

#include "model/items/response_actions.h"
#include "server/run/programs/program_runner.h"

namespace murvel {

class ResponsePrograms {
public:
    explicit ResponsePrograms(const RunContext& run) : m_run(run), m_runner(run) {}

    // For a response that was given in those scopes, of which there is at least one. A program on the
    // innermost one's table runs there; one on another table runs on all its records.
    void RunInScopes(const ResponseActions& actions, const CPlayer& player, const ScopeList& scopes);

    // For a response that has made or selected those records of the table. A node without a condition runs on
    // them, and one with a condition wherever that holds.
    void RunRecordPrograms(const ResponseActions& actions, const CPlayer& player, std::string_view table,
                           std::span<const int> records);

private:
    // False for a node that is no program on one of those tables.
    bool RunOnBuiltInTable(const QIVProgram* program, const ProgramRunner::Addressee& responder);

    const RunContext& m_run;
    ProgramRunner m_runner;
};

}  // namespace murvel
