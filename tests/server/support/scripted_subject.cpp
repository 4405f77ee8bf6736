/*
 * Plays a subject's computer by turning the server's messages into a small view and by sending
 * events that are built from that view. An arriving event first updates the view through
 * ViewUpdater, then goes to the test's callback and at last into the inbox. Submit takes period,
 * state and subject from the view, so what it sends depends on the messages received so far.
 * Connecting starts with an empty view and inbox.
 */
#include "tests/server/support/scripted_subject.h"

#include <limits>
#include <optional>

#include "foundation/text/standard_names.h"
#include "messaging/events/questionnaire_events.h"
#include "messaging/events/session_events.h"

namespace murvel::test {
namespace {

// Applies one message to a view.
class ViewUpdater : public CGEHandler {
public:
    explicit ViewUpdater(SubjectView& view) : m_view(view) {}

    void OnIDInfo(CGEMSIDInfo& event) override { m_view.subject = event.target; }
    void OnChangeState(CGEXXChangeState& event) override { m_view.state = event.newState; }
    void OnTime(CGEMSTime& event) override { m_view.seconds = event.seconds; }

    void OnSelectGame(CGEMSSelectGame& event) override {
        m_view.subject = event.roleID;
        // The tables stay until the first period's parameters arrive, which clear them.
        m_view.period = kNoPeriod;
    }

    void OnPeriodParameters(CGEMS_PGX_PeriodParameters& /*event*/) override {
        // The message's own contents are not read: periods are counted by these messages, so the
        // view is right only if one arrives for each period.
        ++m_view.period;
        m_view.tables.Clear();
    }

    void OnGoStage(CGEMS_PGX_GoStage& event) override {
        // A message for another period than the current one is ignored, here and in the next two
        // handlers.
        if (event.period == m_view.period) {
            m_view.state = event.state;
        }
    }

    void OnStageDone(CGESM_PGX_StageDone& event) override {
        if (event.period == m_view.period) {
            m_view.tables.ApplyModifications(event.changes);
            // The subject goes on to the state after the one that was finished, even before a
            // message about the next stage.
            m_view.state = event.state + 1;
        }
    }

    void OnDBReplace(CGEMS_PGX_DBReplace& event) override {
        if (event.period == m_view.period) {
            m_view.tables = event.tables;
        }
    }

    void OnDBModify(CGEMS_PGX_DBModify& event) override {
        // Changes are not filtered by period, since each carries its own and some belong to no
        // period.
        for (const CDBModification& change : event.modifications) {
            CVarTable& table = m_view.tables.CreateTable(change.table);
            for (int index = 0; index < std::ssize(change.recordNrs); ++index) {
                // Like a real client, it makes room only for added records and for its own row of "session".
                while ((change.operation == DBOperation::AddRecord || change.period == kNoPeriod) &&
                       table.GetRecordCount() <= change.recordNrs[index]) {
                    // For record 4 in a table of two records this adds three, so that the records
                    // 0 to 4 exist.
                    table.AddRecord();
                }
                // The record numbers and the values run in parallel: with the numbers 4 and 2, the
                // first record of the values goes to record 4 and the second to record 2.
                table.CopyRecordFrom(change.recordNrs[index], change.values, index);
            }
        }
    }

    void OnDoQuester(CGEMSDoQuester& event) override {
        m_view.form = event.index;
        m_view.state = SubjectState::Questionnaire;
    }

private:
    SubjectView& m_view;
};

}  // namespace

double CellNumber(const CMultiVarTable& tables, std::string_view table, std::string_view variable,
                  int record) {
    const CVarTable* found = tables.FindTable(table);
    const std::optional<CValue> cell = found ? found->GetCell(variable, record) : std::nullopt;
    // NaN equals nothing, not even itself, so comparing a missing cell with an expected number
    // fails instead of passing by chance.
    return cell ? cell->GetNumber() : std::numeric_limits<double>::quiet_NaN();
}

bool ScriptedSubject::Connect() {
    const bool connected = ConnectSilently();
    // This needs no check, as Send does nothing when the connection failed.
    Send(CGESMClientInfo(m_name, kLoopbackAddress, kRestartPort));
    return connected;
}

bool ScriptedSubject::ConnectSilently() {
    // Cleared before connecting, so that nothing that arrives on the new connection is lost. The
    // callback and `keepsEvents` survive a reconnection.
    view = {};
    inbox.events.clear();
    m_connection = m_network.Connect(kLoopbackAddress, m_port);
    if (m_connection) {
        m_connection->Start(*this);
    }
    return IsConnected();
}

void ScriptedSubject::Send(const CGameEvent& event) {
    if (m_connection) {
        m_connection->SendEvent(event);
    }
}

void ScriptedSubject::SendBytes(std::string_view bytes) {
    if (m_connection) {
        // On another network than the one in memory the cast throws std::bad_cast.
        dynamic_cast<MemoryConnection&>(*m_connection).SendBytes(bytes);
    }
}

void ScriptedSubject::Submit(const Entries& entries, int buttonID, int windowID) {
    QIVDBModificationArray changes;
    for (const auto& [variable, number] : entries) {
        // Each entry changes the subject's own record of the subjects table, so the server must
        // have told the subject its index before.
        changes.push_back({strSubjects, variable, view.subject, CValueReal(number)});
    }
    Send(CGESM_PGX_StageDone(view.period, view.state, windowID, buttonID, std::move(changes)));
}

double ScriptedSubject::Number(std::string_view table, std::string_view variable, int record) const {
    return CellNumber(view.tables, table, variable, record);
}

double ScriptedSubject::Own(std::string_view variable) const {
    return Number(strSubjects, variable, view.subject);
}

void ScriptedSubject::OnEventReceived(std::unique_ptr<CGameEvent> event) {
    ViewUpdater updater(view);
    event->Dispatch(updater);
    if (onEvent) {
        // The event is still owned here, so it stays valid even if the callback disconnects. It
        // moves into the inbox last, because nothing may use it afterwards.
        onEvent(*event);
    }
    if (keepsEvents) {
        inbox.OnEventReceived(std::move(event));
    }
}

void ScriptedSubject::OnConnectionLost() {
    inbox.OnConnectionLost();
    // Dropping the connection makes IsConnected false and turns later sends into nothing.
    Disconnect();
}

}  // namespace murvel::test
