#include "server/run/programs/response_programs.h"

namespace murvel {

void ResponsePrograms::RunInScopes(const ResponseActions& actions, const CPlayer& player,
                                   const ScopeList& scopes) {
    const ProgramRunner::Addressee responder{player, player.GetState()};
    for (const QIVAnyProgram& node : actions.programs) {
        const auto* program = NodeAs<QIVProgram>(&node);
        if (RunOnBuiltInTable(program, responder)) {
            continue;
        }
        if (program && program->table != scopes.back().table) {
            m_runner.RunOnAllRecords(node, responder, program->table);
        } else {
            m_run.database.SetScopes(scopes);
            m_runner.RunFor(node, responder);
        }
    }
}

void ResponsePrograms::RunRecordPrograms(const ResponseActions& actions, const CPlayer& player,
                                         std::string_view table, std::span<const int> records) {
    const ProgramRunner::Addressee responder{player, player.GetState()};
    for (const QIVAnyProgram& node : actions.programs) {
        const auto* program = NodeAs<QIVProgram>(&node);
        if (RunOnBuiltInTable(program, responder)) {
            continue;
        }
        // The numbers serve for a program's own table too, even if the records were made in another.
        const std::string_view nodeTable = program ? std::string_view(program->table) : table;
        if (!node.condition.IsEmpty()) {
            m_runner.RunOnAllRecords(node, responder, nodeTable);
            continue;
        }
        for (const int record : records) {
            m_runner.RunOnRecord(node, responder, nodeTable, record);
        }
    }
}

bool ResponsePrograms::RunOnBuiltInTable(const QIVProgram* program,
                                         const ProgramRunner::Addressee& responder) {
    if (program && ProgramRunner::HasSharedRecord(*program)) {
        m_runner.RunOnSharedRecord(*program);
    } else if (!program || !ProgramRunner::HasOwnRecord(*program)) {
        return false;
    } else if (program->condition.IsEmpty()) {
        m_runner.RunOnOwnRecord(*program, responder.player.GetIndex());
    } else {
        m_runner.RunOnAllRecords(*program, responder, program->table);
    }
    return true;
}

}  // namespace murvel
