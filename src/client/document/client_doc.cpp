#include "client/document/client_doc.h"

#include <optional>
#include <utility>

#include "messaging/events/session_events.h"

namespace murvel {

// A restart waits its turn, since a message may be open in the middle of an event.
CClientDoc::CClientDoc(CYucApp& app, Network& network, ClientFrame& frame)
    : m_app(app),
      m_frame(frame),
      m_tables({app.World().clock, app.Random()}),
      m_link(app.Options(), app.World().clock, network, m_handler,
             [this] { m_handler.Perform([this] { Restart(); }); }) {}

CClientDoc::~CClientDoc() {
    const AppScope scope(m_app);
    CloseScreen();
}

bool CClientDoc::OnNewDocument() {
    const AppScope scope(m_app);
    // In the place of an event, so that no restart cuts in while the question to try again is open.
    bool connected = false;
    m_handler.Perform([&] {
        connected = Connect(OnNoServer::AskToRetry);
        if (connected) {
            UpdateView();
        } else {
            m_app.ShowMessage("Failed to create a socket");
        }
    });
    return connected;
}

void CClientDoc::SendEvent(std::unique_ptr<CGameEvent> event) {
    event->time = m_app.Now();
    event->source = m_subjectIndex;
    event->target = kNoSubject;
    m_link.SendEvent(*event);
}

void CClientDoc::WriteTimeLog(std::string_view event, std::string_view detail) {
    const TimeLogOptions& log = m_app.Options().timeLog;
    if (!log.on) {
        return;
    }
    const std::optional<int> period = m_game ? std::optional(m_periodIndex) : std::nullopt;
    std::string entry = FormatTimeLogEntry(period, m_app.World().clock.LocalTime(), event, detail);
    if (log.local) {
        m_app.WriteTimeLogLine(GetClientName(), entry);
    } else {
        SendEvent(std::make_unique<CGESMTimeLog>(std::move(entry)));
    }
}

void CClientDoc::SelectGame(std::string_view name) {
    if (name == kTreatmentGameName) {
        m_game = std::make_unique<CPGXGambler>(*this);
    }
    m_periodIndex = kNoPeriod;
}

void CClientDoc::BeginPeriod() {
    m_tables.BeginPeriod();
    ++m_periodIndex;
}

void CClientDoc::SetSubjectIndex(int index) {
    m_subjectIndex = index;
    m_app.Identity().subjectNumber = index;
}

void CClientDoc::SetQuestionnaire(int index, std::unique_ptr<QIVQuesterScreen> form) {
    m_questionnaireIndex = index;
    m_questionnaire = std::move(form);
}

void CClientDoc::SetClock(int seconds) {
    if (m_screen) {
        m_screen->SetClock(seconds, m_clockSeen);
    }
    m_clockSeen = true;
}

void CClientDoc::SetState(int state) {
    if (state == m_state && state != SubjectState::Questionnaire) {
        return;
    }
    m_state = state;
    UpdateView();
    WriteTimeLog("State", GetStateText(state));
}

bool CClientDoc::Connect(OnNoServer onNoServer) {
    if (!m_link.Connect(onNoServer)) {
        return false;
    }
    WriteTimeLog("started", "");
    return true;
}

void CClientDoc::Restart() {
    m_subjectIndex = kNoSubjectNumber;
    m_state = SubjectState::NOSTATE;
    m_clockSeen = false;
    m_game.reset();
    Connect(OnNoServer::GiveUp);
    SetState(SubjectState::Wait);
}

void CClientDoc::UpdateView() {
    std::optional<ViewKind> kind = ViewOfState(m_state);
    if (!kind) {
        return;
    }
    if ((kind == ViewKind::Screen && !m_game) || (kind == ViewKind::Questionnaire && !m_questionnaire)) {
        kind = ViewKind::Empty;
    }

    CloseScreen();
    std::string title = "Mirrel " + GetClientName();
    if (kind == ViewKind::Screen) {
        ScreenSetup setup = m_frame.GetScreenSetup();
        setup.direction = ReadingDirectionOf(m_app.IsLeftToRight());
        m_screen = CPGXView::Create(*this, m_game->GetPGXParameters(), setup);
        if (const std::string_view mark = m_screen->TitleMark(); !mark.empty()) {
            title.append(" ").append(mark);
        }
    }
    m_frame.ReplaceView(*kind, *this);
    m_frame.SetTitle(title);
}

void CClientDoc::CloseScreen() {
    if (const std::shared_ptr<CPGXView> screen = std::exchange(m_screen, nullptr)) {
        screen->Close();
    }
}

std::string CClientDoc::GetStateText(int state) const {
    return (m_game ? m_game->GetStateText(state) : std::nullopt).value_or(GetStateName(state));
}

}  // namespace murvel
