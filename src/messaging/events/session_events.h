// The messages that set up and steer a session: identity, state, clock, choice of game, bankruptcy and logs.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "foundation/objects/arrays.h"
#include "foundation/objects/object_array.h"
#include "messaging/event_handler.h"
#include "model/treatment/background.h"

namespace murvel {

// The name by which Sorvane selects a treatment as the game.
inline constexpr char kTreatmentGameName[] = "PGX";

// A client's first message.
class CGESMClientInfo : public ClientMessage {
public:
    MURVEL_EVENT("CGESMClientInfo", OnClientInfo)
    CGESMClientInfo() = default;
    CGESMClientInfo(std::string name, std::string addresses, int restartPort)
        : name(std::move(name)), addresses(std::move(addresses)), restartPort(restartPort) {}
    void ListFields(EventFields& fields) override;

    std::string name;
    // Joined by ",".
    std::string addresses;
    std::int32_t restartPort = 0;
};

// The answer to CGESMClientInfo.
class CGEMSSessionInfo : public CGameEvent {
public:
    MURVEL_EVENT("CGEMSSessionInfo", OnSessionInfo)
    explicit CGEMSSessionInfo(std::string sessionName = {}) : sessionName(std::move(sessionName)) {}
    void ListFields(EventFields& fields) override;

    std::string sessionName;
};

// Its target is the client's subject index.
class CGEMSIDInfo : public CGameEvent {
public:
    MURVEL_EVENT("CGEMSIDInfo", OnIDInfo)
};

class CGEXXChangeState : public CGameEvent {
public:
    MURVEL_EVENT("CGEXXChangeState", OnChangeState)
    explicit CGEXXChangeState(int newState = 0) : newState(newState) {}
    void ListFields(EventFields& fields) override;

    std::int32_t newState = 0;
};

// Follows the last event of a replay. In spite of its name it travels to the client, which sends it back.
class CGEMMEndReplay : public CGameEvent {
public:
    MURVEL_EVENT("CGEMMEndReplay", OnEndReplay)
};

class CGEMSSelectGame : public CGameEvent {
public:
    MURVEL_EVENT("CGEMSSelectGame", OnSelectGame)
    CGEMSSelectGame() = default;
    CGEMSSelectGame(std::string gameName, int roleID, bool clearHistory, int treatmentCounter)
        : gameName(std::move(gameName)),
          roleID(roleID),
          clearHistory(clearHistory),
          treatmentCounter(treatmentCounter) {}
    void ListFields(EventFields& fields) override;

    std::string gameName;
    // The subject's index.
    std::int32_t roleID = 0;
    bool clearHistory = false;
    std::int32_t treatmentCounter = 0;
};

// The treatment's background with all its stages, from which the client builds its screens.
class CGEMSParameters : public CGameEvent {
public:
    MURVEL_EVENT("CGEMSParameters", OnParameters)
    CGEMSParameters() = default;
    explicit CGEMSParameters(const CPGXGenParam& background) : background(CloneObject(background)) {}
    void ListFields(EventFields& fields) override;

    // Never null in a message that was received.
    OwnedPtr<CPGXGenParam> background;
};

// One second of a subject's clock.
class CGEMSTime : public CGameEvent {
public:
    MURVEL_EVENT("CGEMSTime", OnTime)
    CGEMSTime() = default;
    CGEMSTime(int seconds, bool overdue) : seconds(seconds), overdue(overdue) {}
    void ListFields(EventFields& fields) override;
    bool IsRecorded() const override { return false; }

    // Goes on counting below 0.
    std::int32_t seconds = 0;
    // The seconds are below -2.
    bool overdue = false;
};

class CGESMAnswerBancrupt : public ClientMessage {
public:
    MURVEL_EVENT("CGESMAnswerBancrupt", OnAnswerBancrupt)
    CGESMAnswerBancrupt() = default;
    CGESMAnswerBancrupt(bool showupfeeQuestion, bool answerYes)
        : showupfeeQuestion(showupfeeQuestion), answerYes(answerYes) {}
    void ListFields(EventFields& fields) override;

    // Whether the question was to invest the show-up fee, rather than to go on without money.
    bool showupfeeQuestion = false;
    bool answerYes = false;
};

// The experimenter's decision on a bankrupt subject.
class CGEMSUnBancrupt : public CGameEvent {
public:
    MURVEL_EVENT("CGEMSUnBancrupt", OnUnBancrupt)
    explicit CGEMSUnBancrupt(bool changeSubject = false) : changeSubject(changeSubject) {}
    void ListFields(EventFields& fields) override;

    bool changeSubject = false;
};

// One entry for the session's time file.
class CGESMTimeLog : public ClientMessage {
public:
    MURVEL_EVENT("CGESMTimeLog", OnTimeLog)
    explicit CGESMTimeLog(std::string description = {}) : description(std::move(description)) {}
    void ListFields(EventFields& fields) override;

    // Period, date, time, event and detail, between TABs.
    std::string description;
    // Does not travel: Sorvane takes it from the connection.
    std::string clientName;
};

// One record for the table "logfile", from a slide show.
class CGESM_Logging : public ClientMessage {
public:
    MURVEL_EVENT("CGESM_Logging", OnLogging)
    CGESM_Logging() = default;
    CGESM_Logging(int period, int errorCode, CLongArray errorParams)
        : period(period), errorCode(errorCode), errorParams(std::move(errorParams)) {}
    void ListFields(EventFields& fields) override;

    std::int32_t period = 0;
    std::int32_t errorCode = 0;
    CLongArray errorParams;
};

// A plain block of data, and no event. Neither program sends one; one that arrives is read and skipped.
class VUQMsg : public QIVObject {
public:
    MURVEL_PERSISTENT("VUQMsg")
    static constexpr int kMaxLength = 492;
    void Serialize(CVersionArchive& archive) override;

    std::int16_t code = 0;
    std::string data;
};

}  // namespace murvel
