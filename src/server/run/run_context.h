// What all parts of a treatment's run work on: the session, the treatment, and the run-time tables as the
// treatment sees them.
#pragma once

#include <span>

#include "model/treatment/treatment.h"
#include "server/session.h"

namespace murvel {

class RunContext {
public:
    RunContext(Session& session, CPGXGameParam& treatment)
        : session(session), treatment(treatment), database(session.Database()) {}

    Session& session;
    CPGXGameParam& treatment;
    CMultiVarTable& database;

    const CPGXGenParam& Background() const { return treatment.GetBackground(); }
    int Period() const { return session.State().GetCurrentPeriod(); }
    std::span<CPlayer> Players() const { return session.Clients().Players(); }
    int SubjectCount() const { return session.Clients().GetNumberOfSubjects(); }

    int StageCount() const { return Background().stages.Count(); }
    const QIVStage& Stage(int index) const { return Background().stages[index]; }
    // Null unless the subject is at work in a stage.
    const QIVStage* ActiveStageOf(const CPlayer& player) const;
    // In it a subject waits for the end of the period.
    int GetLastState() const { return DoneStateOf(StageCount() - 1); }

    void Send(const CPlayer& player, const CGameEvent& event) const {
        session.Events().SendToPlayer(player, event);
    }
    void SetState(CPlayer& player, int state) const { session.State().SetPlayerState(player, state); }

    // Each replaces the open scopes: by "globals", and by that and the subject's record of "subjects".
    void OpenGlobals() const;
    void OpenSubject(int subject) const;
    void OpenSubject(const CPlayer& player) const { OpenSubject(player.GetIndex()); }
    // Whether every open scope stands on a record that exists.
    bool AreScopesOnRecords() const;

    // A built-in truth value in the open scopes. A missing one is false.
    bool IsTrue(const CVarName& variable) const;
    // These two go past the scopes. A missing table or cell gives 0.
    double Number(std::string_view table, std::string_view variable, int record) const;
    int RecordCount(std::string_view table) const;
};

// The state in which a subject waits to enter the stage.
constexpr int WaitingStateBefore(int stage) {
    return DoneStateOf(stage - 1);
}

}  // namespace murvel
