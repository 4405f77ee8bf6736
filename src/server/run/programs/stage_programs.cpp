#include "server/run/programs/stage_programs.h"

namespace murvel {

void StagePrograms::BeginPeriod() {
    m_entryCounts.assign(m_run.StageCount(), 0);
}

void StagePrograms::RunForPlayer(int stage, const CPlayer& player) {
    const int entrants = ++m_entryCounts[stage];
    const ProgramRunner::Addressee entrant{player, ActiveStateOf(stage)};
    SetParticipating(player);
    m_accounts.UpdateTotalProfit();

    for (const QIVAnyProgram& node : m_run.Stage(stage).programs) {
        if (const auto* program = NodeAs<QIVProgram>(&node)) {
            RunProgramForPlayer(*program, entrant, entrants);
        } else if (RunsOnClient(node)) {
            m_run.OpenSubject(player);
            m_runner.RunFor(node, entrant);
        } else if (entrants == 1) {
            m_run.OpenGlobals();
            m_runner.Run(node);
        }
    }
    m_accounts.UpdateTotalProfit();
}

void StagePrograms::RunForAll(int stage) {
    m_entryCounts[stage] = m_run.SubjectCount();
    for (const CPlayer& player : m_run.Players()) {
        SetParticipating(player);
    }
    m_accounts.UpdateTotalProfit();
    if (m_run.Stage(stage).TimeoutAlways()) {
        m_run.OpenGlobals();
        m_run.database.SetValue(strAuctionStop, CValueReal(0));
        m_run.database.SetValue(strAuctionNoStop, CValueReal(0));
    }

    for (const QIVAnyProgram& node : m_run.Stage(stage).programs) {
        if (const auto* program = NodeAs<QIVProgram>(&node)) {
            RunProgramForAll(*program);
        } else {
            RunOtherForAll(node, stage);
        }
    }
    m_accounts.UpdateTotalProfit();
}

void StagePrograms::SetParticipating(const CPlayer& player) {
    m_run.OpenSubject(player);
    m_run.database.SetValue(strParticipate, m_run.Background().MakeBoolean(true));
}

// Whether a program whose records belong to nobody runs now that so many subjects have entered.
bool StagePrograms::IsTurnOf(const QIVProgram& program, int entrants) const {
    const QIVDatabaseInfo* declaration = m_run.Background().FindTable(program.table);
    const TableExecute execute = declaration ? declaration->execute : TableExecute::WithEach;
    if (program.table == strGlobals) {
        return entrants == 1;
    }
    if (program.table == strSummary || execute == TableExecute::WithLast) {
        return entrants == m_run.SubjectCount();
    }
    return execute != TableExecute::WithFirst || entrants == 1;
}

void StagePrograms::RunProgramForPlayer(const QIVProgram& program, const ProgramRunner::Addressee& entrant,
                                        int entrants) {
    const int subject = entrant.player.GetIndex();
    if (ProgramRunner::HasOwnRecord(program)) {
        m_runner.RunOnOwnRecord(program, subject);
    } else if (ProgramRunner::HasSharedRecord(program)) {
        if (IsTurnOf(program, entrants)) {
            m_runner.RunOnSharedRecord(program);
        }
    } else if (!program.ownerVariable.empty()) {
        const int recordCount = m_run.RecordCount(program.table);
        for (int record = 0; record < recordCount; ++record) {
            if (OwnerOf(program, record) == subject) {
                m_runner.RunOnRecord(program, entrant, program.table, record);
            }
        }
    } else if (IsTurnOf(program, entrants)) {
        m_runner.RunOnAllRecords(program, entrant, program.table);
    }
}

void StagePrograms::RunProgramForAll(const QIVProgram& program) {
    if (ProgramRunner::HasSharedRecord(program)) {
        m_runner.RunOnSharedRecord(program);
        return;
    }
    if (ProgramRunner::HasOwnRecord(program)) {
        for (int subject = 0; subject < m_run.SubjectCount(); ++subject) {
            m_runner.RunOnOwnRecord(program, subject);
        }
        return;
    }
    const int recordCount = m_run.RecordCount(program.table);
    for (int record = 0; record < recordCount; ++record) {
        m_run.OpenGlobals();
        if (const int owner = OwnerOf(program, record); owner >= 0) {
            m_run.database.PushScope(strSubjects, owner);
        }
        m_run.database.PushScope(program.table, record);
        m_runner.Run(program);
    }
}

void StagePrograms::RunOtherForAll(const QIVAnyProgram& node, int stage) {
    if (!RunsOnClient(node)) {
        m_run.OpenGlobals();
        m_runner.Run(node);
        return;
    }
    for (const CPlayer& player : m_run.Players()) {
        m_run.OpenSubject(player);
        m_runner.RunFor(node, {player, ActiveStateOf(stage)});
    }
}

int StagePrograms::OwnerOf(const QIVProgram& program, int record) const {
    return program.FindOwner(*m_run.database.FindTable(program.table), record, m_run.SubjectCount());
}

}  // namespace murvel
