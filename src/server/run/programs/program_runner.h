// Runs one program-like node on the server. Its callers choose the records.
#pragma once

#include <string_view>

#include "model/programs/program.h"
#include "server/run/run_context.h"
#include "server/run/server_program_host.h"

namespace murvel {

// Whether it is an external program that starts on the subjects' computers.
bool RunsOnClient(const QIVAnyProgram& node);

class ProgramRunner {
public:
    // The subject whom a node runs for, and the state to name when that subject's client is to start it.
    struct Addressee {
        const CPlayer& player;
        int state;
    };

    explicit ProgramRunner(const RunContext& run) : m_run(run) {}

    // Each runs the node if its condition holds and all records of its scopes exist.

    // In the open scopes.
    void Run(const QIVAnyProgram& node);
    // The same, except that an external program for a client is sent there.
    void RunFor(const QIVAnyProgram& node, const Addressee& addressee);

    // A program on "globals" or "summary", which needs no subject.
    void RunOnSharedRecord(const QIVProgram& program);
    // A program on "subjects" or "session", on that subject's record.
    void RunOnOwnRecord(const QIVProgram& program, int subject);
    // On that record, with the subject's own in reach.
    void RunOnRecord(const QIVAnyProgram& node, const Addressee& addressee, std::string_view table,
                     int record);
    // Records that it adds are not visited.
    void RunOnAllRecords(const QIVAnyProgram& node, const Addressee& addressee, std::string_view table);

    static bool HasSharedRecord(const QIVProgram& program);
    static bool HasOwnRecord(const QIVProgram& program);

private:
    bool Applies(const QIVAnyProgram& node) const;

    const RunContext& m_run;
    ServerProgramHost m_host;
};

}  // namespace murvel
