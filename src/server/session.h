// One session of Sorvane, from its start-up to its exit, without any window. The class only puts the parts
// together; runs, windows and the parts themselves reach each other through it. It belongs to the GUI thread.
//
//     auto settings = ReadSessionSettings(words);
//     auto session = settings ? Session::Open(app, *network, *settings) : nullptr;
#pragma once

#include <memory>

#include "messaging/transport/network.h"
#include "server/clients/client_commands.h"
#include "server/clients/client_gate.h"
#include "server/clients/client_matcher.h"
#include "server/clients/server_state.h"
#include "server/events/event_path.h"
#include "server/events/server_handler.h"
#include "server/files/game_safe.h"
#include "server/files/session_files.h"
#include "server/recovery/client_restorer.h"
#include "server/run_control.h"
#include "server/startup/session_settings.h"
#include "server/tables/session_tables.h"
#include "server/timing/session_timer.h"
#include "server/window_refresh.h"

namespace murvel {

class QIVApp;

class Session {
    // Keeps the constructor for Open.
    struct OpenKey {};

public:
    // Refuses to overwrite an earlier session, creates the GameSafe and starts to listen. A failure shows its
    // message and gives null. The application and the network must outlive the session.
    static std::unique_ptr<Session> Open(QIVApp& app, Network& network, SessionSettings settings);

    Session(OpenKey, QIVApp& app, Network& network, SessionSettings settings);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // Closes all connections and files. Only a finished and paid session removes its working files.
    ~Session();

    // Whether the program may end. Asks the experimenter while the session is unfinished.
    bool ConfirmQuit() const;

    const SessionSettings& Settings() const { return m_settings; }
    // What the programs of the session and of the editor read the time from and draw random numbers from.
    const ClockAndGenerator& Programs() const { return m_programs; }

    // Starting, steering and ending treatments and questionnaires.
    RunControl& Runs() { return m_runs; }
    // The subject slots and the connections.
    CClientMatcher& Clients() { return m_clients; }
    // What the experimenter can do to them.
    ClientCommands& Commands() { return m_commands; }
    // The subjects' states and the current period.
    CServerState& State() { return m_state; }
    // Posting and sending.
    EventPath& Events() { return m_events; }
    // Delayed programs and the subjects' clocks.
    SessionTimer& Timers() { return m_timers; }
    SubjectClocks& Clocks() { return m_timers.Clocks(); }
    // The run-time tables and their texts.
    SessionTables& Tables() { return m_tables; }
    CMultiVarTable& Database() { return m_tables.GetDatabase(); }
    SessionFiles& Files() { return m_files; }
    CGameSafe& GameSafe() { return m_gameSafe; }
    ClientRestorer& Restorer() { return m_restorer; }
    WindowRefresh& Windows() { return m_windows; }

private:
    const SessionSettings m_settings;
    const ClockAndGenerator m_programs;
    CGameSafe m_gameSafe;
    CSrvrGEHandler m_handler;
    WindowRefresh m_windows;
    CClientMatcher m_clients;
    CServerState m_state;
    EventPath m_events;
    SessionTables m_tables;
    SessionFiles m_files;
    SessionTimer m_timers;
    RunControl m_runs;
    ClientRestorer m_restorer;
    ClientCommands m_commands;
    ClientGate m_gate;
};

}  // namespace murvel
