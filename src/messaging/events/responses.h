// What subjects do in a treatment: button presses, contracts, plot inputs and chat lines. Sorvane sends a
// copy of a response back while it handles it, and nests one in a checker's question.
#pragma once

#include <cstdint>
#include <utility>

#include "calc/changes/modification.h"
#include "calc/context/scope_stack.h"
#include "calc/tables/var_table.h"
#include "foundation/objects/arrays.h"
#include "foundation/objects/object_array.h"
#include "messaging/event_handler.h"

namespace murvel {

// In place of a box's, button's or checker's number.
inline constexpr int kNoElement = -1;

// The base of the responses. Sorvane acts on one only while its period and state are the subject's.
class CGESM_PGX_ButtonPressed : public ClientMessage {
public:
    void ListFields(EventFields& fields) override;

    // The checkers whose question the subject has answered with yes for this response.
    CLongArray acceptedCheckers;
    std::int32_t period = 0;
    std::int32_t state = 0;

protected:
    CGESM_PGX_ButtonPressed() = default;
    CGESM_PGX_ButtonPressed(int period, int state) : period(period), state(state) {}
};

class CGESM_PGX_StageDone : public CGESM_PGX_ButtonPressed {
public:
    MURVEL_EVENT("CGESM_PGX_StageDone", OnStageDone)
    CGESM_PGX_StageDone() = default;
    // With period and state alone, it is Sorvane's confirmation that the stage is done.
    CGESM_PGX_StageDone(int period, int state, int windowID = kNoElement, int buttonID = kNoElement,
                        QIVDBModificationArray changes = {})
        : CGESM_PGX_ButtonPressed(period, state),
          windowID(windowID),
          buttonID(buttonID),
          changes(std::move(changes)) {}
    void ListFields(EventFields& fields) override;

    std::int32_t windowID = 0;
    std::int32_t buttonID = 0;
    QIVDBModificationArray changes;
};

// A received action may be none of these.
enum class ContractAction : std::int32_t { Make = 0, NoMake = 1, Select = 2, NoSelect = 3 };

class CGESM_PGX_Contract : public CGESM_PGX_ButtonPressed {
public:
    MURVEL_EVENT("CGESM_PGX_Contract", OnContract)
    CGESM_PGX_Contract() = default;
    // Makes or selects.
    CGESM_PGX_Contract(int period, int state, int windowID, int buttonID, ContractAction action,
                       CVarTable values, CLongArray recordIDs = {})
        : CGESM_PGX_ButtonPressed(period, state),
          windowID(windowID),
          buttonID(buttonID),
          action(action),
          values(std::move(values)),
          recordIDs(std::move(recordIDs)) {}
    // Cancels.
    CGESM_PGX_Contract(int period, int state, int userTime, int windowID, int buttonID, ContractAction action)
        : CGESM_PGX_ButtonPressed(period, state),
          userTime(userTime),
          windowID(windowID),
          buttonID(buttonID),
          action(action) {}
    void ListFields(EventFields& fields) override;

    std::int32_t userTime = 0;
    // Negative when a plot input makes the records; the button is then that input.
    std::int32_t windowID = 0;
    std::int32_t buttonID = 0;
    ContractAction action = ContractAction::Make;
    // The subject's entries, one record for each contract.
    CVarTable values;
    // The selected records.
    CLongArray recordIDs;
};

// A plot input that the subject triggered, with the scopes in which its object was drawn.
class QIVPlotObjectInput : public QIVObject {
public:
    MURVEL_PERSISTENT("QIVPlotObjectInput")
    QIVPlotObjectInput() = default;
    QIVPlotObjectInput(int inputID, ScopeList scopes) : inputID(inputID), scopes(std::move(scopes)) {}
    void Serialize(CVersionArchive& archive) override;

    std::int32_t inputID = 0;
    ScopeList scopes;
};

class CGESM_PGX_PlotInput : public CGESM_PGX_ButtonPressed {
public:
    MURVEL_EVENT("CGESM_PGX_PlotInput", OnPlotInput)
    CGESM_PGX_PlotInput() = default;
    CGESM_PGX_PlotInput(int period, int state, QIVDBModificationArray changes,
                        QIVObArray<QIVPlotObjectInput> objects, bool sendUnlock)
        : CGESM_PGX_ButtonPressed(period, state),
          changes(std::move(changes)),
          objects(std::move(objects)),
          sendUnlock(sendUnlock) {}
    void ListFields(EventFields& fields) override;

    QIVDBModificationArray changes;
    // None is null.
    QIVObArray<QIVPlotObjectInput> objects;
    // The screen is locked, so Sorvane must end the exchange with an unlock.
    bool sendUnlock = false;
};

class CGESM_PGX_Chat : public CGESM_PGX_ButtonPressed {
public:
    MURVEL_EVENT("CGESM_PGX_Chat", OnChat)
    CGESM_PGX_Chat() = default;
    CGESM_PGX_Chat(int period, int state, int windowID, CVarTable values)
        : CGESM_PGX_ButtonPressed(period, state), windowID(windowID), values(std::move(values)) {}
    void ListFields(EventFields& fields) override;

    std::int32_t userTime = 0;
    std::int32_t windowID = 0;
    // One record for each line.
    CVarTable values;
};

}  // namespace murvel
