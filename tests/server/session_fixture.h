// A session with runs that do nothing by themselves and note what the session asks of them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "messaging/events/server_events.h"
#include "messaging/events/session_events.h"
#include "model/treatment/treatment.h"
#include "tests/calc/support/table_notation.h"
#include "tests/server/support/test_session.h"

namespace murvel::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Such as "StageDone 2", for subject index 2.
class CallLog {
public:
    // The exchange leaves an empty log behind, so each check sees only the calls made since the
    // last take.
    std::vector<std::string> TakeCalls() { return std::exchange(m_calls, {}); }

protected:
    void Note(std::string call) { m_calls.push_back(std::move(call)); }
    void Note(std::string_view call, const CPlayer& player) {
        Note(fmt::format("{} {}", call, player.GetIndex()));
    }

private:
    std::vector<std::string> m_calls;
};

// Its start puts everybody into the first stage.
class NotingGame : public CGame, public CallLog {
public:
    // The number of subjects is set before SyncWithGenParam, so that the sync already works with
    // it.
    NotingGame(Session& session, int subjects) : m_session(session) {
        treatment.GetBackground().numSubjects = subjects;
        treatment.SyncWithGenParam();
    }

    CPGXGameParam treatment;
    // A test must set this before the session runs a later program, since calling an empty
    // std::function throws.
    std::function<double(const LaterProgram&)> onLater;
    // Subjects with the states that they were reported to have reached.
    std::vector<std::pair<int, int>> reached;

    const CPGXGameParam& GetGameParam() const override { return treatment; }
    void StartGame() override {
        Note("Start");
        m_session.State().SetAllPlayersState(SubjectState::Stage1);
    }
    void RestoreClient(CPlayer& player) override { Note("Restore", player); }
    void OnStateReached(CPlayer& player, const CGEMMStateReached& event) override {
        // These reports go into their own list and not into the log, so TakeCalls neither shows
        // nor clears them.
        reached.emplace_back(player.GetIndex(), event.newState);
    }
    void OnNextPeriod(const CGEMMNextPeriod&) override { Note("NextPeriod"); }
    void OnAnswerBancrupt(CPlayer& player, const CGESMAnswerBancrupt&) override { Note("Answer", player); }
    void OnStageDone(CPlayer& player, const CGESM_PGX_StageDone&) override {
        Note("StageDone", player);
        // The one handler here that answers the subject: after noting the call it sends an unlock,
        // while the others leave the subject without a reply.
        m_session.Events().SendToPlayer(player, CGEMS_PGX_Unlock());
    }
    void OnContract(CPlayer& player, const CGESM_PGX_Contract&) override { Note("Contract", player); }
    void OnPlotInput(CPlayer& player, const CGESM_PGX_PlotInput&) override { Note("PlotInput", player); }
    void OnChat(CPlayer& player, const CGESM_PGX_Chat&) override { Note("Chat", player); }
    void OnLogging(CPlayer& player, const CGESM_Logging&) override { Note("Logging", player); }
    double RunLaterEvent(const LaterProgram& program) override { return onLater(program); }
    void LeaveStage(CPlayer& player) override { Note("Leave", player); }
    void DecideBankruptcy(CPlayer& player, const BankruptcyDecision&) override { Note("Decide", player); }

private:
    // The game does not own its session and may be used only while that session lives. Reopen ends
    // it, and StartGame then makes a new game for the new session.
    Session& m_session;
};

// The counterpart of NotingGame for questionnaires: its start moves everybody to the questionnaire
// state, and the subjects' answers are noted but not replied to.
class NotingQuestionnaire : public QuestionnaireRun, public CallLog {
public:
    explicit NotingQuestionnaire(Session& session) : m_session(session) {}

    void Start() override {
        Note("Start");
        m_session.State().SetAllPlayersState(SubjectState::Questionnaire);
    }
    void RestoreClient(CPlayer& player) override { Note("Restore", player); }
    void OnQuesterDone(CPlayer& player, const CGESMQuesterDone&) override { Note("Answers", player); }
    void OnAdressDone(CPlayer& player, const CGESMAdressDone&) override { Note("Address", player); }

private:
    Session& m_session;
};

// Joins a GoogleTest fixture with a running session. Tests usually call BeginSession, let subjects
// or the session act, and then compare TakeCalls, the inboxes or the records with what they
// expect.
class SessionFixture : public testing::Test, public TestSession {
protected:
    // The pointer is dereferenced at once, so the index must belong to a player that the session
    // knows.
    CPlayer& Player(int index) { return *session->Clients().GetPlayer(index); }

    void StartGame(int subjectCount) {
        // Each call replaces the game of the one before, so checks through this pointer concern
        // the latest game.
        game = std::make_shared<NotingGame>(*session, subjectCount);
        Start(game);
    }

    // Connects that many, starts a game, and forgets what that has sent and called.
    void BeginSession(int subjectCount) {
        // This adds to the subjects that are already there: a second BeginSession(1) in a test
        // brings "c2", not "c1" again.
        Connect(subjectCount);
        StartGame(subjectCount);
        game->TakeCalls();
        game->reached.clear();
        for (ScriptedSubject& subject : subjects) {
            // Only the kept events go; the view stays as the messages have left it, with its
            // period, state and tables.
            subject.inbox.events.clear();
        }
    }

    void EndGame() {
        // Everybody is made ready before the run ends, both within one Perform, and the settling
        // comes after it.
        session->Events().Perform([this] {
            session->State().SetAllPlayersState(SubjectState::Ready);
            session->Runs().EndGame();
        });
        Settle();
    }

    // The fixture keeps no pointer to the questionnaire, so a test that wants to read its log must
    // hold on to the result.
    std::shared_ptr<NotingQuestionnaire> StartQuestionnaire() {
        auto questionnaire = std::make_shared<NotingQuestionnaire>(*session);
        Start(questionnaire);
        return questionnaire;
    }

    void SetTable(const std::string& name, std::string_view description) {
        // The assignment replaces the whole table, so rows from an earlier call with the same name
        // do not remain.
        session->Database().CreateTable(name) = MakeTable(description, name);
    }

    // The records of the GameSafe after the first so many, as "tag class target".
    std::vector<std::string> Records(std::size_t skipped = 0) {
        std::vector<std::string> records;
        // Reads the file through a reader of its own, from its first record until no further one
        // comes.
        GameSafeReader reader(session->GameSafe().GetPath());
        while (const std::optional<GameSafeRecord> record = reader.ReadRecord()) {
            records.push_back(
                fmt::format("{} {} {}", record->tag, record->event->StoredName(), record->event->target));
        }
        // The number to skip must not exceed the number of records, or the range would begin
        // behind its end. Of five records, skipping three returns the last two.
        return {records.begin() + static_cast<std::ptrdiff_t>(skipped), records.end()};
    }

    // Null until the first StartGame.
    std::shared_ptr<NotingGame> game;
};

}  // namespace murvel::test
