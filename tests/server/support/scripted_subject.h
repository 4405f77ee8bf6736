// A subject's computer without a screen. It follows the server's messages as far as a test needs to know what
// the subject would see, and sends what it is told to. It works on any network.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "messaging/events/treatment_events.h"
#include "messaging/transport/network.h"
#include "model/subject_state.h"
#include "tests/messaging/support/event_inbox.h"
#include "tests/messaging/support/memory_network.h"

namespace murvel::test {

// NaN when there is no such cell.
double CellNumber(const CMultiVarTable& tables, std::string_view table, std::string_view variable,
                  int record);

// What a client has made of the messages since it connected.
struct SubjectView {
    static constexpr int kUnknown = -2;

    int subject = kUnknown;
    int period = kNoPeriod;
    int state = SubjectState::NOSTATE;
    // The last number of the clock.
    int seconds = 0;
    // The index of the questionnaire's form.
    int form = -1;
    CMultiVarTable tables = CMultiVarTable();
};

class ScriptedSubject : private EventReceiver {
public:
    // Variables of the subject's own record, with their new numbers.
    using Entries = std::vector<std::pair<std::string, double>>;

    static constexpr int kRestartPort = 7999;

    ScriptedSubject(Network& network, std::string name, int port = kBasePort)
        : m_network(network), m_name(std::move(name)), m_port(port) {}

    SubjectView view;
    // Everything that has arrived, unless `keepsEvents` is off.
    EventInbox inbox;
    bool keepsEvents = true;
    // Runs after each event has reached the view. It may send, and may disconnect.
    std::function<void(const CGameEvent&)> onEvent;

    const std::string& Name() const { return m_name; }

    // Starts afresh, like a program that was just started, and identifies itself. False when nobody listens.
    bool Connect();
    // The same without a word.
    bool ConnectSilently();
    void Disconnect() { m_connection.reset(); }
    bool IsConnected() const { return m_connection != nullptr; }

    // These do nothing without a connection. Bytes need the network in memory.
    void Send(const CGameEvent& event);
    void SendBytes(std::string_view bytes);
    // A button press for the period and state of the view. Without a button it just ends the stage.
    void Submit(const Entries& entries = {}, int buttonID = kNoElement, int windowID = kNoElement);

    // A cell of the view's tables; NaN when there is none.
    double Number(std::string_view table, std::string_view variable, int record) const;
    double Own(std::string_view variable) const;

private:
    void OnEventReceived(std::unique_ptr<CGameEvent> event) override;
    void OnConnectionLost() override;

    Network& m_network;
    std::string m_name;
    int m_port;
    std::unique_ptr<CGESocket> m_connection;
};

}  // namespace murvel::test
