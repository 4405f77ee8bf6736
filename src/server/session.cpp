/*
 * Opens a session, wires its parts together and decides what happens when it ends. Session::Open
 * first checks that the session's output names are free, then constructs the session, and only
 * then lets the gate start the network; a failure on the way gives null. The end depends on
 * whether all subjects are Ready and the payment file is written: ConfirmQuit chooses its question
 * by this, and the destructor decides by it whether to delete working files.
 */
#include "server/session.h"

#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "foundation/app/app.h"
#include "foundation/app/dialogs.h"
#include "foundation/io/paths.h"
#include "messaging/messaging_classes.h"

namespace murvel {
namespace {

namespace fs = std::filesystem;

void ReportCannotCreate(const fs::path& path, const FileError& error) {
    ShowMessage(fmt::format("File \"{}\" can not be created. Error: {}", PathToText(path), error.what()));
}

// Only the error for a missing file counts as free. Another error, such as denied access, is
// reported and stops the start, since the file may exist without being readable.
bool IsFreeName(const fs::path& path) {
    try {
        FileReader{path};
    } catch (const FileError& error) {
        if (error.Code() == std::errc::no_such_file_or_directory) {
            return true;
        }
        ReportCannotCreate(path, error);
        return false;
    }
    ShowMessage(fmt::format("File \"{}\" already exists", PathToText(path)));
    return false;
}

bool OverwritesNothing(const SessionSettings& settings) {
    return IsFreeName(settings.GameSafePath()) && IsFreeName(settings.TablesPath()) &&
           IsFreeName(settings.SubjectsPath()) && IsFreeName(settings.AddressPath()) &&
           IsFreeName(settings.PaymentPath()) && IsFreeName(settings.TimePath());
}

// This form of remove reports through the error code instead of throwing, so a missing or locked
// file cannot disturb the destructor.
void RemoveIfPossible(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

bool AskToQuit(std::string_view warning) {
    return AskQuestion(fmt::format("{}\n\nDo you nevertheless want to quit ?", warning), "YES, quit",
                       "NO, continue session");
}

}  // namespace

std::unique_ptr<Session> Session::Open(QIVApp& app, Network& network, SessionSettings settings) {
    RegisterMessagingClasses();
    if (!OverwritesNothing(settings)) {
        return nullptr;
    }
    // Copied because the settings are moved away below, while both failure paths still need the
    // path.
    const fs::path gameSafe = settings.GameSafePath();
    std::unique_ptr<Session> session;
    try {
        session = std::make_unique<Session>(OpenKey(), app, network, std::move(settings));
    } catch (const FileError& error) {
        ReportCannotCreate(gameSafe, error);
        return nullptr;
    }
    if (!session->m_gate.StartNetwork()) {
        // The empty GameSafe would refuse a second attempt within the same minute.
        session.reset();
        RemoveIfPossible(gameSafe);
    }
    return session;
}

// Members are built in the order of their declaration in the class, whatever the order here.
// m_settings must stay ahead of m_gameSafe and m_files, which take it, and a part that receives
// *this must not use later members while it is being built.
Session::Session(OpenKey, QIVApp& app, Network& network, SessionSettings settings)
    : m_settings(std::move(settings)),
      m_programs{app.World().clock, app.Random()},
      m_gameSafe(app, m_settings.GameSafePath()),
      m_handler(*this),
      m_windows(app, m_handler),
      m_clients(m_windows),
      m_state(m_clients, m_handler, m_windows),
      m_events(app, m_handler, m_gameSafe, m_clients, network),
      m_tables(m_windows),
      m_files(app, *this, m_settings),
      m_timers(app, *this),
      m_runs(*this),
      m_restorer(*this),
      m_commands(app, *this, network),
      m_gate(*this, network, app) {
    Database().SetScheduler(&m_timers);
    Database().SetClockAndGenerator(m_programs);
}

Session::~Session() {
    if (m_state.AllIn(SubjectState::Ready) && m_files.IsPaymentFileWritten()) {
        for (const char* name : {kClientOrderFileName, "@tprofit.txt", "@profit.txt"}) {
            RemoveIfPossible(m_settings.tempDir / name);
        }
        RemoveIfPossible(m_settings.mirrelDir / kClientSignalFileName);
    }
}

bool Session::ConfirmQuit() const {
    if (!m_runs.IsSessionStarted()) {
        return true;
    }
    // Checked before the payment file, so that the experimenter gets at most one question.
    if (!m_state.AllIn(SubjectState::Ready)) {
        return AskToQuit("There is a treatment or a questionnaire running.");
    }
    return m_files.IsPaymentFileWritten() ||
           AskToQuit("The session is not finished with the writing of a paymentfile.");
}

}  // namespace murvel
