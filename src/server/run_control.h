// Starts and ends treatments and questionnaires, and with the first treatment the session proper: the moment
// when every slot has its client and the subjects learn their numbers.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/session_run.h"

namespace murvel {

class Session;

class RunControl {
public:
    // Saves the document to that path and leaves its own name and modified mark alone. May throw StreamError.
    using SaveCopy = std::function<void(const std::filesystem::path&)>;

    explicit RunControl(Session& session) : m_session(session) {}

    // The experimenter's commands

    // Each saves a numbered copy and posts the start, which may ask or refuse when its turn comes. The caller
    // keeps the run: if that is gone by then, nothing starts.
    void StartTreatmentDoc(const std::shared_ptr<CGame>& game, const SaveCopy& saveCopy);
    void StartQuestionnaireDoc(const std::shared_ptr<QuestionnaireRun>& questionnaire,
                               const SaveCopy& saveCopy);

    // These do nothing unless a treatment is under way.
    void LeaveStage(CPlayer& player);
    // Does nothing either when the subject has left its bankruptcy answer state meanwhile.
    void DecideBankruptcy(CPlayer& player, const BankruptcyDecision& decision);
    void ToggleStopAfterPeriod();
    bool IsStopAfterPeriod() const { return m_game && m_game->stopAfterPeriod; }

    // Questions

    // Null when there is none. A treatment is current from its start command on, even while it waits for
    // clients; it is under way once it has been told to start.
    std::shared_ptr<CGame> GetCurrentGame() const { return m_game; }
    std::shared_ptr<CGame> GetGameUnderWay() const { return m_gameBegun ? m_game : nullptr; }
    std::shared_ptr<QuestionnaireRun> GetCurrentQuestionnaire() const { return m_questionnaire; }
    bool IsRunning(const SessionRun& run) const;

    bool IsSessionStarted() const { return m_sessionStarted; }
    // Counts the treatments and questionnaires that were started, from 1.
    int GetTreatmentNumber() const { return m_treatmentNumber; }
    // The client's name and, while a treatment is current, "/" and the name of its role.
    std::string DescribeSubject(const CPlayer& player) const;

    // For the runs

    // Writes the database file, stops the timers and forgets the game.
    void EndGame();
    void EndQuestionnaire();

    // For the session's other parts

    // The start event's turn has come.
    void Start(const std::shared_ptr<SessionRun>& run);
    // Makes the slots, or shows a message when they exist and are not that many.
    bool FixNumberOfSubjects(int subjects);
    // Begins the current treatment, and the session before it, if they only waited for clients.
    void StartSessionIfReady();
    // Starts the session without a treatment, to go on from that one of an earlier session.
    void ResumeSession(int treatmentNumber);

private:
    void PostStart(std::weak_ptr<SessionRun> run, std::string_view extension, const SaveCopy& saveCopy);
    void StartTreatment(const std::shared_ptr<CGame>& game);
    void StartQuestionnaire(const std::shared_ptr<QuestionnaireRun>& questionnaire);
    bool MayStartTreatment(int subjects) const;
    bool MatchClients();
    void StartSession();
    void SetCurrentGame(std::shared_ptr<CGame> game);
    void NoteRunChanged();

    Session& m_session;
    std::shared_ptr<CGame> m_game;
    std::shared_ptr<QuestionnaireRun> m_questionnaire;
    bool m_gameBegun = false;
    bool m_sessionStarted = false;
    int m_treatmentNumber = 0;
};

}  // namespace murvel
