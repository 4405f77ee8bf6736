#include "server/run/programs/program_runner.h"

#include "messaging/events/treatment_events.h"
#include "model/programs/external_program.h"

namespace murvel {

bool RunsOnClient(const QIVAnyProgram& node) {
    const auto* external = NodeAs<QIVExternalProgram>(&node);
    return external && external->runOnClient;
}

bool ProgramRunner::HasSharedRecord(const QIVProgram& program) {
    return program.table == strGlobals || program.table == strSummary;
}

bool ProgramRunner::HasOwnRecord(const QIVProgram& program) {
    return program.table == strSubjects || program.table == strSession;
}

bool ProgramRunner::Applies(const QIVAnyProgram& node) const {
    return m_run.AreScopesOnRecords() && node.CheckCondition(m_run.database);
}

void ProgramRunner::Run(const QIVAnyProgram& node) {
    if (!Applies(node)) {
        return;
    }
    const int tableCount = m_run.database.GetTableCount();
    node.Execute(m_run.database, m_host);
    if (m_run.database.GetTableCount() != tableCount) {
        m_run.session.Tables().UpdateTablesMenu();
    }
}

void ProgramRunner::RunFor(const QIVAnyProgram& node, const Addressee& addressee) {
    if (!RunsOnClient(node)) {
        Run(node);
        return;
    }
    if (!Applies(node)) {
        return;
    }
    if (const auto command = ExpandExternalProgramTexts(*NodeAs<QIVExternalProgram>(&node), m_run.database)) {
        m_run.Send(addressee.player,
                   CGEMS_PGX_StartExtProgram(m_run.Period(), addressee.state, node.id, command->commandLine,
                                             command->currentDirectory));
    }
}

void ProgramRunner::RunOnSharedRecord(const QIVProgram& program) {
    m_run.OpenGlobals();
    if (program.table == strSummary) {
        m_run.database.PushScope(strSummary, kLastRecord);
    }
    Run(program);
}

void ProgramRunner::RunOnOwnRecord(const QIVProgram& program, int subject) {
    m_run.OpenSubject(subject);
    if (program.table == strSession) {
        m_run.database.PushScope(strSession, subject);
    }
    Run(program);
}

void ProgramRunner::RunOnRecord(const QIVAnyProgram& node, const Addressee& addressee, std::string_view table,
                                int record) {
    m_run.OpenSubject(addressee.player);
    m_run.database.PushScope(table, record);
    RunFor(node, addressee);
}

void ProgramRunner::RunOnAllRecords(const QIVAnyProgram& node, const Addressee& addressee,
                                    std::string_view table) {
    const int recordCount = m_run.RecordCount(table);
    for (int record = 0; record < recordCount; ++record) {
        RunOnRecord(node, addressee, table, record);
    }
}

}  // namespace murvel
