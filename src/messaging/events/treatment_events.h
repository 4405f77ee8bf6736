// What Sorvane sends while a treatment runs: periods, stages, tables and the answers to responses.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "calc/context/multi_var_table.h"
#include "calc/tables/var_table.h"
#include "foundation/objects/arrays.h"
#include "foundation/objects/object_array.h"
#include "messaging/event_handler.h"
#include "messaging/events/responses.h"

namespace murvel {

// Before the first period, and for a change that belongs to none.
inline constexpr int kNoPeriod = -1;

// One more period begins. Clients count these.
class CGEMS_PGX_PeriodParameters : public CGameEvent {
public:
    MURVEL_EVENT("CGEMS_PGX_PeriodParameters", OnPeriodParameters)
};

class CGEMS_PGX_GoStage : public CGameEvent {
public:
    MURVEL_EVENT("CGEMS_PGX_GoStage", OnGoStage)
    CGEMS_PGX_GoStage() = default;
    CGEMS_PGX_GoStage(int period, int state) : period(period), state(state) {}
    void ListFields(EventFields& fields) override;

    std::int32_t period = 0;
    std::int32_t state = 0;
};

// Replaces the client's tables. To send the same tables to many subjects, use EncodedTables.
class CGEMS_PGX_DBReplace : public CGameEvent {
public:
    MURVEL_EVENT("CGEMS_PGX_DBReplace", OnDBReplace)
    CGEMS_PGX_DBReplace() = default;
    CGEMS_PGX_DBReplace(int period, CMultiVarTable tables) : period(period), tables(std::move(tables)) {}
    void ListFields(EventFields& fields) override;

    std::int32_t period = 0;
    CMultiVarTable tables;
};

// A received operation may be none of these.
enum class DBOperation : std::int32_t { AddRecord = 0, ChangeRecord = 1, ChangeTable = 2 };

// New or changed records of one table.
struct CDBModification {
    void ListFields(EventFields& fields);

    std::int32_t period = 0;
    DBOperation operation = DBOperation::AddRecord;
    std::string table;
    // Record i of the values belongs at the i-th of these numbers.
    CLongArray recordNrs;
    CVarTable values;
};

class CGEMS_PGX_DBModify : public CGameEvent {
public:
    MURVEL_EVENT("CGEMS_PGX_DBModify", OnDBModify)
    CGEMS_PGX_DBModify() = default;
    explicit CGEMS_PGX_DBModify(CDBModification modification) { AddModification(std::move(modification)); }
    void ListFields(EventFields& fields) override;

    void AddModification(CDBModification modification) { modifications.push_back(std::move(modification)); }

    std::vector<CDBModification> modifications;
};

// The verdict on a response. A refusal names the checker; an acceptance names the button, or kNoElement.
class CGEMS_PGX_CheckerMessage : public CGameEvent {
public:
    MURVEL_EVENT("CGEMS_PGX_CheckerMessage", OnCheckerMessage)
    CGEMS_PGX_CheckerMessage() = default;
    CGEMS_PGX_CheckerMessage(int period, int state, int checkerID,
                             const CGESM_PGX_ButtonPressed* response = nullptr)
        : period(period), state(state), checkerID(checkerID), response(CloneObject(response)) {}
    void ListFields(EventFields& fields) override;

    std::int32_t period = 0;
    std::int32_t state = 0;
    std::int32_t checkerID = 0;
    // The refused response, which the client sends again when the subject insists. May be null.
    OwnedPtr<CGESM_PGX_ButtonPressed> response;
};

class CGEMS_PGX_StartExtProgram : public CGameEvent {
public:
    MURVEL_EVENT("CGEMS_PGX_StartExtProgram", OnStartExtProgram)
    CGEMS_PGX_StartExtProgram() = default;
    CGEMS_PGX_StartExtProgram(int period, int state, int programID, std::string commandLine,
                              std::string currentDirectory)
        : period(period),
          state(state),
          programID(programID),
          commandLine(std::move(commandLine)),
          currentDirectory(std::move(currentDirectory)) {}
    void ListFields(EventFields& fields) override;

    std::int32_t period = 0;
    std::int32_t state = 0;
    std::int32_t programID = 0;
    std::string commandLine;
    std::string currentDirectory;
};

// Ends the exchange that a response began: the screen takes input again.
class CGEMS_PGX_Unlock : public CGameEvent {
public:
    MURVEL_EVENT("CGEMS_PGX_Unlock", OnUnlock)
};

}  // namespace murvel
