// Answers what subjects do in a stage. Every response takes the same road: it must be meant for the subject's
// present period and state, and name nodes and records that exist; the checkers judge it; its entries reach
// the tables; its programs run; the consequences go out; and last of all the screen is unlocked. Clients
// depend on the order of the messages, the repeated ones included.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "messaging/events/responses.h"
#include "server/run/programs/response_programs.h"
#include "server/run/stages/stage_scheduler.h"
#include "server/run/table_sender.h"

namespace murvel {

class Responses {
public:
    Responses(const RunContext& run, TableSender& tables, StageScheduler& scheduler)
        : m_run(run), m_tables(tables), m_scheduler(scheduler), m_programs(run) {}

    void OnStageDone(CPlayer& player, const CGESM_PGX_StageDone& response);
    void OnPlotInput(CPlayer& player, const CGESM_PGX_PlotInput& response);
    void OnChat(CPlayer& player, const CGESM_PGX_Chat& response);
    void OnContract(CPlayer& player, const CGESM_PGX_Contract& response);

    // What follows every accepted response, and every delayed program: subjects leave and enter stages as the
    // tables now say, and the changes go out.
    void SpreadConsequences();

private:
    // The node that was responded with.
    struct Element {
        // Null when the response names nothing that can be responded with.
        const ResponseActions* actions = nullptr;
        bool endsStage = false;
    };

    bool IsCurrent(const CPlayer& player, const CGESM_PGX_ButtonPressed& response) const;
    void SendAcceptance(const CPlayer& player, const CGESM_PGX_ButtonPressed& response, int buttonID) const;
    void EndStage(CPlayer& player, const CGESM_PGX_ButtonPressed& response) const;
    void SendUnlock(const CPlayer& player) const;

    Element FindPressedElement(int id) const;
    ScopeList ScopesOfPress(const CPlayer& player, const CGESM_PGX_StageDone& response) const;

    // In contracts.cpp
    Element ContractButton(const CPlayer& player, int id) const;
    void ContractMake(CPlayer& player, const CGESM_PGX_Contract& response);
    void ContractSelect(CPlayer& player, const CGESM_PGX_Contract& response);
    void ContractNoSelect(CPlayer& player, const CGESM_PGX_Contract& response);
    bool AcceptsNewRecords(const CPlayer& player, const CGESM_PGX_ButtonPressed& response,
                           const ResponseActions& actions, const std::string& table,
                           const CVarTable& records);
    void AddRecords(const CPlayer& player, const ResponseActions& actions, const std::string& table,
                    const CVarTable& records);
    bool ListsCurrentRecord(const std::string& condition);

    const RunContext& m_run;
    TableSender& m_tables;
    StageScheduler& m_scheduler;
    ResponsePrograms m_programs;
    // The conditions of the contract list boxes by their text, so that each is compiled once.
    std::map<std::string, ConditionText, std::less<>> m_listConditions;
};

}  // namespace murvel
