// The responses that add a record to a table or choose one: contracts and chat lines.
#include <vector>

#include "calc/context/guards.h"
#include "calc/language/text_functions.h"
#include "foundation/scope_guard.h"
#include "foundation/text/text.h"
#include "model/boxes/button_time.h"
#include "model/boxes/chatterbox.h"
#include "model/boxes/contract_boxes.h"
#include "plotquest/plot/plot_input.h"
#include "server/run/responses/checker_round.h"
#include "server/run/responses/response_screening.h"
#include "server/run/responses/responses.h"

namespace murvel {

// A chat line does not lock the screen.
void Responses::OnChat(CPlayer& player, const CGESM_PGX_Chat& response) {
    if (!IsCurrent(player, response)) {
        return;
    }
    m_run.Send(player, response);
    const auto* box = m_run.Background().FindNode<QIVChatterbox>(response.windowID);
    if (box && AcceptsNewRecords(player, response, *box, box->table, response.values)) {
        AddRecords(player, *box, box->table, response.values);
        SendAcceptance(player, response, kNoElement);
    }
}

void Responses::OnContract(CPlayer& player, const CGESM_PGX_Contract& response) {
    const ScopeGuard unlock([&] { SendUnlock(player); });
    const ContractAction action = response.action;
    if (!IsCurrent(player, response) || action < ContractAction::Make || action > ContractAction::NoSelect) {
        return;
    }
    m_run.Send(player, response);
    if (action == ContractAction::Make) {
        ContractMake(player, response);
    } else if (action == ContractAction::Select) {
        ContractSelect(player, response);
    } else {
        ContractNoSelect(player, response);
    }
}

// In an auction a contract leaves the subject in the stage, unless its button says otherwise.
Responses::Element Responses::ContractButton(const CPlayer& player, int id) const {
    const auto* button = m_run.Background().FindNode<QIVContractButton>(id);
    if (!button) {
        return {};
    }
    const bool isAuction = m_run.ActiveStageOf(player)->TimeoutAlways();
    return {button, isAuction ? button->terminateStage : !button->doNotTerminateStage};
}

void Responses::ContractMake(CPlayer& player, const CGESM_PGX_Contract& response) {
    const CPGXGenParam& background = m_run.Background();
    Element element;
    std::string table;
    if (const auto* box = background.FindNode<QIVMakeContractWindow>(response.windowID)) {
        element = ContractButton(player, response.buttonID);
        table = box->table;
    } else if (const auto* input = background.FindNode<QIVPlotInput>(response.buttonID);
               input && response.windowID < 0) {
        element = {input, input->leaveStage};
        table = input->table;
    }
    if (!element.actions || !AcceptsNewRecords(player, response, *element.actions, table, response.values)) {
        return;
    }

    SendAcceptance(player, response, response.buttonID);
    AddRecords(player, *element.actions, table, response.values);
    SendAcceptance(player, response, kNoElement);
    if (element.endsStage) {
        EndStage(player, response);
    }
}

bool Responses::AcceptsNewRecords(const CPlayer& player, const CGESM_PGX_ButtonPressed& response,
                                  const ResponseActions& actions, const std::string& table,
                                  const CVarTable& records) {
    return ResponseScreening(m_run).AdmitsRecords(table, records) &&
           CheckerRound(m_run, player, response).AcceptsRecords(actions, records);
}

void Responses::AddRecords(const CPlayer& player, const ResponseActions& actions, const std::string& table,
                           const CVarTable& records) {
    m_tables.BeginChanges();
    std::vector<int> added;
    for (int record = 0; record < records.GetRecordCount(); ++record) {
        added.push_back(m_run.database.AddRecord(table));
        m_run.database.SetScope(table, added.back());
        m_run.database.CopyRecordIntoScope(records, record);
    }
    m_programs.RunRecordPrograms(actions, player, table, added);
    SpreadConsequences();
}

void Responses::ContractSelect(CPlayer& player, const CGESM_PGX_Contract& response) {
    const auto* box = m_run.Background().FindNode<QIVShowContractWindow>(response.windowID);
    const Element button = ContractButton(player, response.buttonID);
    if (!box || !button.actions || response.recordIDs.empty()) {
        return;
    }
    const int record = response.recordIDs.front();
    const ScopeList scopes = {{strGlobals, 0}, {strSubjects, player.GetIndex()}, {box->table, record}};
    const ResponseScreening screening(m_run);
    if (!screening.AdmitsScopes(scopes) || !screening.AdmitsRecords(box->table, response.values)) {
        return;
    }

    m_tables.BeginChanges();
    QIVDBTrialer trial(m_run.database);
    m_run.database.SetScopes(scopes);
    m_run.database.CopyRecordIntoScope(response.values, 0);
    // When two subjects choose the same offer, the slower one's is no longer in the list, and nothing is
    // said.
    if (!ListsCurrentRecord(box->condition) ||
        !CheckerRound(m_run, player, response, CheckerRound::Nesting::Always).Accepts(*button.actions)) {
        return;
    }
    trial.Commit();

    SendAcceptance(player, response, response.buttonID);
    m_programs.RunRecordPrograms(*button.actions, player, box->table, std::span(&record, 1));
    SpreadConsequences();
    if (button.endsStage) {
        EndStage(player, response);
    }
}

bool Responses::ListsCurrentRecord(const std::string& condition) {
    const ConditionText& compiled = m_listConditions.try_emplace(condition, condition).first->second;
    return EvaluateCondition(compiled, m_run.database, true);
}

void Responses::ContractNoSelect(CPlayer& player, const CGESM_PGX_Contract& response) {
    const auto* button = m_run.Background().FindNode<QIVContractButton>(response.buttonID);
    if (!button) {
        return;
    }
    const std::string& stageName = m_run.ActiveStageOf(player)->name;
    const CValueReal secondsLeft(response.userTime);
    m_tables.BeginChanges();
    m_run.OpenSubject(player);
    // One variable for the stage, and the one that the treatment declares for the button.
    m_run.database.SetValue(MakeIdentifier("Time " + stageName + "Cancel"), secondsLeft);
    m_run.database.SetValue(GetCancelTimeVariable(stageName, *button), secondsLeft);
    m_tables.PostponeChanges();

    if (ContractButton(player, response.buttonID).endsStage) {
        EndStage(player, response);
    }
}

}  // namespace murvel
