// One subject's side of a session: the link to Sorvane, the client state, the tables, and the screen or form
// that the state calls for. It knows no window, so any number of clients can run in one process.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "client/client_app.h"
#include "client/document/client_frame.h"
#include "client/document/client_handler.h"
#include "client/document/client_tables.h"
#include "client/document/gambler.h"
#include "client/link/server_link.h"
#include "client/screen/screen_host.h"
#include "messaging/events/treatment_events.h"
#include "plotquest/questionnaire/quester_forms.h"

namespace murvel {

class CClientDoc final : public ScreenHost {
public:
    // All three must outlive the document.
    CClientDoc(CYucApp& app, Network& network, ClientFrame& frame);
    CClientDoc(const CClientDoc&) = delete;
    CClientDoc& operator=(const CClientDoc&) = delete;
    ~CClientDoc() override;

    // Makes the first connection and puts up the waiting view. False, after a message, when Mirrel must end.
    bool OnNewDocument();

    // What views and boxes need

    CYucApp& App() const { return m_app; }
    // A box posts its own events here, so that they are handled between the server's.
    void PostEvent(std::unique_ptr<CGameEvent> event) override { m_handler.PostEvent(std::move(event)); }
    // Empty without a connection.
    std::string GetClientName() const { return m_link.GetClientName(); }

    int GetState() const override { return m_state; }
    int GetPeriodIndex() const override { return m_periodIndex; }
    int GetSubjectIndex() const override { return m_subjectIndex; }
    std::shared_ptr<CMultiVarTable> GetTables() const override { return m_tables.Get(); }
    QIVApp& GetApp() const override { return m_app; }

    // Null unless the view is a subject's screen.
    std::shared_ptr<CPGXView> GetScreen() const { return m_screen; }
    // Never null while the view is the questionnaire's.
    std::shared_ptr<const QIVQuesterScreen> GetQuestionnaire() const { return m_questionnaire; }
    int GetQuestionnaireIndex() const { return m_questionnaireIndex; }

    // Stamps the event. Without a connection it is dropped.
    void SendEvent(std::unique_ptr<CGameEvent> event) override;
    // Does nothing unless the options ask for a time log.
    void WriteTimeLog(std::string_view event, std::string_view detail) override;

    // What the server's messages do

    ClientTables& Tables() { return m_tables; }
    const ClockAndGenerator& Programs() const { return m_tables.Programs(); }
    // Null until a treatment has been selected, and after a restart.
    CPGXGambler* GetGame() const { return m_game.get(); }

    // Begins before the first period. An unknown game leaves the game object as it is.
    void SelectGame(std::string_view name);
    void BeginPeriod();
    void SetSubjectIndex(int index);
    void SetQuestionnaire(int index, std::unique_ptr<QIVQuesterScreen> form);
    void SetClock(int seconds);
    // A new state, and every further questionnaire form, gets its view and an entry in the time log.
    void SetState(int state);

private:
    bool Connect(OnNoServer onNoServer);
    void Restart();
    void UpdateView();
    void CloseScreen();
    std::string GetStateText(int state) const;

    CYucApp& m_app;
    ClientFrame& m_frame;
    int m_subjectIndex = kNoSubjectNumber;
    int m_state = SubjectState::NOSTATE;
    int m_periodIndex = kNoPeriod;
    bool m_clockSeen = false;
    ClientTables m_tables;
    std::unique_ptr<CPGXGambler> m_game;
    std::shared_ptr<CPGXView> m_screen;
    std::shared_ptr<const QIVQuesterScreen> m_questionnaire;
    int m_questionnaireIndex = -1;
    CClientGEHandler m_handler{*this};
    ServerLink m_link;
};

}  // namespace murvel
