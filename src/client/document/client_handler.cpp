#include "client/document/client_handler.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "client/document/client_doc.h"
#include "foundation/app/system.h"
#include "foundation/text/text.h"
#include "messaging/events/plot_events.h"
#include "messaging/events/questionnaire_events.h"
#include "messaging/events/session_events.h"
#include "messaging/events/treatment_events.h"

namespace murvel {

void CClientGEHandler::OnChangeState(CGEXXChangeState& event) {
    m_document.SetState(event.newState);
}

void CClientGEHandler::OnEndReplay(CGEMMEndReplay& event) {
    m_document.SendEvent(CloneObject(event));
}

void CClientGEHandler::OnSessionInfo(CGEMSSessionInfo& event) {
    m_document.App().Identity().sessionName = std::move(event.sessionName);
    m_document.App().OpenTimeLogFile();
}

void CClientGEHandler::OnIDInfo(CGEMSIDInfo& event) {
    m_document.SetSubjectIndex(event.target);
}

void CClientGEHandler::OnDoQuester(CGEMSDoQuester& event) {
    m_document.SetQuestionnaire(event.index, std::move(event.screen));
    m_document.SetState(SubjectState::Questionnaire);
}

void CClientGEHandler::OnSelectGame(CGEMSSelectGame& event) {
    m_document.SelectGame(event.gameName);
    if (event.clearHistory) {
        m_document.Tables().ClearHistory();
    }
    m_document.SetSubjectIndex(event.roleID);
    m_document.App().Identity().treatmentCounter = event.treatmentCounter;
}

void CClientGEHandler::OnParameters(CGEMSParameters& event) {
    if (CPGXGambler* game = m_document.GetGame()) {
        game->OnParameters(std::move(event.background));
    }
}

void CClientGEHandler::OnPeriodParameters(CGEMS_PGX_PeriodParameters& /*event*/) {
    if (m_document.GetGame() != nullptr) {
        m_document.BeginPeriod();
    }
}

void CClientGEHandler::OnDBReplace(CGEMS_PGX_DBReplace& event) {
    if (IsPlaying(event.period)) {
        m_document.Tables().Replace(std::move(event.tables), m_document.GetSubjectIndex());
    }
}

// Also without a treatment: a questionnaire sends the subject's record of "session" this way.
void CClientGEHandler::OnDBModify(CGEMS_PGX_DBModify& event) {
    m_document.Tables().Apply(event.modifications, m_document.GetSubjectIndex());
    std::vector<std::string> tableNames;
    for (const CDBModification& modification : event.modifications) {
        tableNames.push_back(modification.table);
    }
    // The last screen of a treatment stays up after its end, and must not change any more.
    if (const auto screen = m_document.GetScreen(); screen && IsStageState(m_document.GetState())) {
        screen->RefreshAfterDataUpdate();
    }
    m_document.WriteTimeLog("DataUpdated", Join(tableNames, " "));
}

void CClientGEHandler::OnGoStage(CGEMS_PGX_GoStage& event) {
    if (IsPlaying(event.period)) {
        m_document.SetState(event.state);
    }
}

void CClientGEHandler::OnStageDone(CGESM_PGX_StageDone& event) {
    if (IsPlaying(event.period)) {
        m_document.Tables().Apply(event.changes, m_document.GetSubjectIndex());
        m_document.SetState(std::min(event.state, SubjectState::MAXBASESTATE) + 1);
    }
}

void CClientGEHandler::OnCheckerMessage(CGEMS_PGX_CheckerMessage& event) {
    if (IsPlaying(event.period)) {
        m_document.GetGame()->OnGEMS_PGX_CheckerMessage(event);
    }
}

void CClientGEHandler::OnStartExtProgram(CGEMS_PGX_StartExtProgram& event) {
    if (IsPlaying(event.period)) {
        StartProcess(event.commandLine, event.currentDirectory);
    }
}

void CClientGEHandler::OnTime(CGEMSTime& event) {
    m_document.SetClock(event.seconds);
}

void CClientGEHandler::OnUnlock(CGEMS_PGX_Unlock& /*event*/) {
    if (const auto screen = m_document.GetScreen()) {
        screen->Unlock();
    }
}

void CClientGEHandler::OnMouseEnter(CGESSMouseEnter& event) {
    if (const auto control = event.control.lock()) {
        control->OnMouseEnter(event);
    }
}

void CClientGEHandler::OnMouseLeave(CGESSMouseLeave& event) {
    if (const auto control = event.control.lock()) {
        control->OnMouseLeave(event);
    }
}

void CClientGEHandler::OnSuspendUpdate(CGESSSuspendUpdate& event) {
    if (const auto control = event.control.lock()) {
        control->OnSuspendUpdate();
    }
}

void CClientGEHandler::OnResumeUpdate(CGESSResumeUpdate& event) {
    if (const auto control = event.control.lock()) {
        control->OnResumeUpdate();
    }
}

bool CClientGEHandler::IsPlaying(int period) const {
    return m_document.GetGame() != nullptr && period == m_document.GetPeriodIndex();
}

}  // namespace murvel
