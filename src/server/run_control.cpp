/*
 * Carries a treatment or questionnaire from the experimenter's command to its start and end.
 * PostStart saves a copy and posts an event; when its turn comes, Start checks the conditions and
 * makes the run current. A treatment may then wait in m_game for clients, and StartSessionIfReady
 * can be called again and again until it can begin. m_gameBegun separates a waiting treatment from
 * one under way, and m_sessionStarted stays set from the first start on, after which the number of
 * subjects is fixed.
 */
#include "server/run_control.h"

#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/io/paths.h"
#include "messaging/events/server_events.h"
#include "messaging/events/session_events.h"
#include "messaging/events/treatment_events.h"
#include "model/treatment/treatment.h"
#include "server/session.h"

namespace murvel {
namespace {

namespace fs = std::filesystem;

// Counts up from 1 and takes the first gap: with @1.smx and @3.smx in the directory, the result is
// @2.smx.
fs::path FirstFreeCopyName(const fs::path& directory, std::string_view extension) {
    std::error_code ignored;
    for (int number = 1;; ++number) {
        fs::path path = directory / fmt::format("@{}{}", number, extension);
        // This overload returns false on an error instead of throwing, so a directory that cannot
        // be read ends the search, and the attempt to save then reports the trouble.
        if (!fs::exists(path, ignored)) {
            return path;
        }
    }
}

bool AskToStart(std::string_view warning) {
    return AskQuestion(fmt::format("{}\n\nDo you nevertheless want to start the treatment?", warning),
                       "YES, start", "NO, cancel");
}

}  // namespace

void RunControl::StartTreatmentDoc(const std::shared_ptr<CGame>& game, const SaveCopy& saveCopy) {
    PostStart(game, ".smx", saveCopy);
}

void RunControl::StartQuestionnaireDoc(const std::shared_ptr<QuestionnaireRun>& questionnaire,
                                       const SaveCopy& saveCopy) {
    PostStart(questionnaire, ".smy", saveCopy);
}

void RunControl::PostStart(std::weak_ptr<SessionRun> run, std::string_view extension,
                           const SaveCopy& saveCopy) {
    const fs::path copy = FirstFreeCopyName(m_session.Settings().smxDir, extension);
    try {
        saveCopy(copy);
    } catch (const StreamError& error) {
        // A failed copy is reported but does not stop the start, which is posted all the same.
        ShowMessage(fmt::format("Could not save \"{}\": {}", PathToText(copy), error.what()));
    }
    m_session.Events().PostEvent(std::make_unique<CGEMMStartGameOrQuester>(PathToText(copy), std::move(run)));
}

void RunControl::LeaveStage(CPlayer& player) {
    if (const auto game = GetGameUnderWay()) {
        game->LeaveStage(player);
    }
}

void RunControl::DecideBankruptcy(CPlayer& player, const BankruptcyDecision& decision) {
    // Game and state are looked up when the action runs, not when the command is given, since
    // either may have changed by then. The decision is captured by value because the caller's
    // object need not last that long.
    m_session.Events().Perform([this, &player, decision] {
        const auto game = GetGameUnderWay();
        if (game && IsBancruptAnswerState(player.GetState())) {
            game->DecideBankruptcy(player, decision);
        }
    });
}

void RunControl::ToggleStopAfterPeriod() {
    if (const auto game = GetGameUnderWay()) {
        game->stopAfterPeriod = !game->stopAfterPeriod;
    }
}

bool RunControl::IsRunning(const SessionRun& run) const {
    // Compares identity, not content. A treatment that still waits for its clients counts as
    // running here.
    return &run == m_game.get() || &run == m_questionnaire.get();
}

std::string RunControl::DescribeSubject(const CPlayer& player) const {
    // There is no role for an index beyond the treatment's subjects, so such a client is shown by
    // name alone.
    if (!m_game || player.GetIndex() >= m_game->GetGameParam().GetNumSubjects()) {
        return player.GetName();
    }
    return player.GetName() + "/" + m_game->GetGameParam().GetRole(player.GetIndex()).text;
}

void RunControl::EndGame() {
    if (m_game) {
        // Must come before SetCurrentGame(nullptr), which gives up this class's hold on the game
        // that owns the background.
        m_session.Files().WriteDatabaseFile(m_game->GetGameParam().GetBackground());
    }
    m_session.Timers().StopTimers();
    SetCurrentGame(nullptr);
}

void RunControl::EndQuestionnaire() {
    m_session.Timers().StopTimers();
    m_questionnaire.reset();
    NoteRunChanged();
}

void RunControl::Start(const std::shared_ptr<SessionRun>& run) {
    // A null run matches neither cast, so nothing starts.
    if (const auto game = std::dynamic_pointer_cast<CGame>(run)) {
        StartTreatment(game);
    } else if (const auto questionnaire = std::dynamic_pointer_cast<QuestionnaireRun>(run)) {
        StartQuestionnaire(questionnaire);
    }
}

void RunControl::StartTreatment(const std::shared_ptr<CGame>& game) {
    const CPGXGenParam& background = game->GetGameParam().GetBackground();
    // The order matters: FixNumberOfSubjects may create the slots for good, so it is reached only
    // after the experimenter has agreed to go on.
    if (!MayStartTreatment(background.numSubjects) || !FixNumberOfSubjects(background.numSubjects)) {
        return;
    }
    // Counted only once nothing can refuse the start any more, so a refused treatment uses up no
    // number.
    ++m_treatmentNumber;
    SetCurrentGame(game);
    m_session.Files().NotePaymentsOutdated();
    m_session.Tables().PrepareForTreatment(background);
    // Begins the treatment at once if the clients are there. Otherwise it stays current and a
    // later call begins it.
    StartSessionIfReady();
}

bool RunControl::MayStartTreatment(int subjects) const {
    // Once the session runs, the connections no longer matter here: everybody must be Ready, and
    // FixNumberOfSubjects checks the number.
    if (m_sessionStarted) {
        const bool idle = m_session.State().AllIn(SubjectState::Ready);
        if (!idle) {
            ShowMessage("Cannot start treatment.\n"
                        "There is a treatment runnig or the number of subjects is not correct.");
        }
        return idle;
    }
    const int clients = m_session.Clients().GetConnectionCount();
    // A treatment named in the settings starts without a question. Otherwise any difference leads
    // to one: for 12 subjects, 10 clients bring the first warning and 14 the second.
    if (clients == subjects || !m_session.Settings().treatment.empty()) {
        return true;
    }
    return AskToStart(clients < subjects
                          ? "There are not yet enough clients connected."
                          : "There are more clients connected than needed for this treatment.");
}

bool RunControl::FixNumberOfSubjects(int subjects) {
    const bool fits = m_session.Clients().SetNumberOfSubjects(subjects);
    if (!fits) {
        ShowMessage("Cannot start treatment.\nAll treatments must have the same number of subjects.");
    }
    return fits;
}

void RunControl::StartQuestionnaire(const std::shared_ptr<QuestionnaireRun>& questionnaire) {
    // Unlike a treatment, a questionnaire brings no number of subjects with it and so cannot start
    // a session.
    if (!m_sessionStarted) {
        ShowMessage(
            "Cannot start questionnaire.\nYou must first run a treatment to fix the number of subjects.");
        return;
    }
    if (!m_session.State().AllIn(SubjectState::Ready)) {
        ShowMessage("Cannot start questionnaire.\nThere is a treatment running.");
        return;
    }
    ++m_treatmentNumber;
    // A treatment that still waits for a client gives way, or it would begin in the midst of the forms.
    SetCurrentGame(nullptr);
    m_questionnaire = questionnaire;
    m_session.Database().SetAutoScope(true);
    questionnaire->Start();
}

void RunControl::StartSessionIfReady() {
    // The check of m_gameBegun makes repeated calls harmless: a treatment that has begun is not
    // started a second time.
    if (!m_game || m_gameBegun || !MatchClients()) {
        return;
    }
    if (!m_sessionStarted) {
        StartSession();
    }
    if (m_session.State().AllIn(SubjectState::Ready)) {
        // Has to be set before the call below, because GetGameUnderWay returns null until then.
        m_gameBegun = true;
        m_session.State().SetCurrentPeriod(kNoPeriod);
        GetGameUnderWay()->StartGame();
    }
}

bool RunControl::MatchClients() {
    CClientMatcher& clients = m_session.Clients();
    // With every slot taken there is nothing to match, and a stranger's connection must hold nobody up.
    if (clients.GetNumberOfFreeSlots() == 0) {
        return true;
    }
    if (!clients.AssignClients()) {
        return false;
    }
    // Before the session starts there is no need to save the order here, since StartSession does
    // so itself.
    if (m_sessionStarted) {
        m_session.Commands().SaveClientOrder();
    }
    return true;
}

void RunControl::ResumeSession(int treatmentNumber) {
    // The next start counts on from this number: after resuming at 3, it becomes 4.
    m_treatmentNumber = treatmentNumber;
    SetCurrentGame(nullptr);
    StartSession();
}

void RunControl::StartSession() {
    m_sessionStarted = true;
    m_session.Commands().SaveClientOrder();
    m_session.Files().CreateSubjectsFile();
    m_session.Events().Broadcast(CGEMSIDInfo());
    // StartSessionIfReady tests for this state right afterwards, so a first treatment can begin in
    // the same call.
    m_session.State().SetAllPlayersState(SubjectState::Ready);
}

void RunControl::SetCurrentGame(std::shared_ptr<CGame> game) {
    m_game = std::move(game);
    // Whatever becomes current has not begun yet, so GetGameUnderWay gives null until
    // StartSessionIfReady sets the flag again.
    m_gameBegun = false;
    NoteRunChanged();
}

void RunControl::NoteRunChanged() {
    m_session.Windows().NoteRunChanged();
    m_session.Windows().NoteClientsChanged();
    m_session.Windows().NoteTableListChanged();
}

}  // namespace murvel
