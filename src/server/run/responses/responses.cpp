// What all responses share, and those that change cells: button presses and plot inputs.
#include "server/run/responses/responses.h"

#include <algorithm>

#include "calc/context/guards.h"
#include "foundation/scope_guard.h"
#include "model/items/contract_button.h"
#include "model/items/info_item.h"
#include "plotquest/plot/plot_input.h"
#include "server/run/responses/checker_round.h"
#include "server/run/responses/response_screening.h"

namespace murvel {

void Responses::SpreadConsequences() {
    m_scheduler.CheckLeaveStage();
    m_tables.SendChangesForStage();
}

bool Responses::IsCurrent(const CPlayer& player, const CGESM_PGX_ButtonPressed& response) const {
    return response.period == m_run.Period() && response.state == player.GetState() &&
           m_run.ActiveStageOf(player) != nullptr;
}

void Responses::SendAcceptance(const CPlayer& player, const CGESM_PGX_ButtonPressed& response,
                               int buttonID) const {
    m_run.Send(player, CGEMS_PGX_CheckerMessage(response.period, response.state, buttonID));
}

// Unless the response's own programs have moved the subject on.
void Responses::EndStage(CPlayer& player, const CGESM_PGX_ButtonPressed& response) const {
    if (player.GetState() == response.state) {
        m_run.Send(player, CGESM_PGX_StageDone(response.period, response.state));
        m_run.SetState(player, response.state + 1);
    }
}

void Responses::SendUnlock(const CPlayer& player) const {
    m_run.Send(player, CGEMS_PGX_Unlock());
}

Responses::Element Responses::FindPressedElement(int id) const {
    static const ResponseActions kNoActions;
    const CPGXGenParam& background = m_run.Background();
    if (id < 0) {
        return {&kNoActions, true};
    }
    if (const auto* button = background.FindNode<QIVContractButton>(id)) {
        return {button, !button->doNotTerminateStage};
    }
    if (const auto* input = background.FindNode<QIVPlotInput>(id)) {
        return {input, input->leaveStage};
    }
    if (const auto* item = background.FindNode<QIVInfoItem>(id)) {
        return {item, item->layoutKind == LayoutKind::Button};
    }
    return {};
}

// An active item in a contract box answers for the record that it stands in.
ScopeList Responses::ScopesOfPress(const CPlayer& player, const CGESM_PGX_StageDone& response) const {
    ScopeList scopes = {{strGlobals, 0}, {strSubjects, player.GetIndex()}};
    const QIVDBModificationArray& changes = response.changes;
    if (m_run.Background().FindNode<QIVInfoItem>(response.buttonID) && changes.size() == 1 &&
        changes.front().table != strSubjects) {
        scopes.push_back({changes.front().table, changes.front().record});
    }
    return scopes;
}

void Responses::OnStageDone(CPlayer& player, const CGESM_PGX_StageDone& response) {
    const ScopeGuard unlock([&] { SendUnlock(player); });
    const Element element = FindPressedElement(response.buttonID);
    if (!IsCurrent(player, response) || !element.actions ||
        !ResponseScreening(m_run).AdmitsChanges(response.changes)) {
        return;
    }

    const ScopeList scopes = ScopesOfPress(player, response);
    m_tables.BeginChanges();
    QIVDBTrialer trial(m_run.database);
    m_run.database.SetScopes(scopes);
    m_run.database.ApplyModifications(response.changes);
    if (!CheckerRound(m_run, player, response).Accepts(*element.actions)) {
        return;
    }
    trial.Commit();

    if (element.endsStage) {
        m_run.Send(player, response);
    }
    m_programs.RunInScopes(*element.actions, player, scopes);
    SpreadConsequences();
    SendAcceptance(player, response, response.buttonID);
    if (element.endsStage) {
        EndStage(player, response);
    }
}

void Responses::OnPlotInput(CPlayer& player, const CGESM_PGX_PlotInput& response) {
    const ScopeGuard unlock([&] {
        if (response.sendUnlock) {
            SendUnlock(player);
        }
    });
    if (!IsCurrent(player, response)) {
        return;
    }
    m_run.Send(player, response);

    const auto inputOf = [this](const auto& object) {
        return m_run.Background().FindNode<QIVPlotInput>(object->inputID);
    };
    ResponseScreening screening(m_run);
    const auto exists = [&](const auto& object) {
        return inputOf(object) && screening.AdmitsScopes(object->scopes);
    };
    if (!screening.AdmitsChanges(response.changes) || !std::ranges::all_of(response.objects, exists)) {
        return;
    }

    m_tables.BeginChanges();
    QIVDBTrialer trial(m_run.database);
    m_run.database.ApplyModifications(response.changes);
    CheckerRound checkers(m_run, player, response, CheckerRound::Nesting::Always);
    for (const auto& object : response.objects) {
        m_run.database.SetScopes(object->scopes);
        if (!checkers.Accepts(*inputOf(object))) {
            return;
        }
    }
    trial.Commit();

    SendAcceptance(player, response, kNoElement);
    bool endsStage = false;
    for (const auto& object : response.objects) {
        m_programs.RunInScopes(*inputOf(object), player, object->scopes);
        endsStage = endsStage || inputOf(object)->leaveStage;
    }
    SpreadConsequences();
    if (endsStage) {
        EndStage(player, response);
    }
}

}  // namespace murvel
