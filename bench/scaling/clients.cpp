// The hellos of a room and "@lastclt.txt" as Restore Client Order reads it: a name finds its connection and
// its slot without going through the room, so that a room of 4n clients costs four times one of n.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "bench/scaling/scaling.h"
#include "foundation/text/text.h"
#include "messaging/event_handler.h"
#include "server/clients/client_matcher.h"
#include "server/window_refresh.h"
#include "tests/support/test_app.h"

namespace murvel::bench {
namespace {

// A connection that carries nothing: only the matcher's own work is measured.
class SilentSocket final : public CGESocket {
public:
    void Start(EventReceiver& /*receiver*/) override {}
    void FinishReceiving() override {}
    void PauseDelivery() override {}
    void ResumeDelivery() override {}
    std::shared_ptr<void> HoldDelivery() override { return nullptr; }
    void SendEvents(std::vector<EncodedEvent> /*events*/) override {}
    std::string PeerAddress() const override { return "127.0.0.1"; }
};

class Unobserved final : public ConnectionObserver {
public:
    void OnEventReceived(CGEServerSocket& /*connection*/, std::unique_ptr<CGameEvent> /*event*/) override {}
    void OnConnectionLost(CGEServerSocket& /*connection*/) override {}
};

struct Setup : test::TestApp {
    CGEHandler handler;
    WindowRefresh windows{app, handler};
    Unobserved observer;
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// The lines of "@lastclt.txt", each a client with the addresses of its three network cards; the hellos name
// the same clients.
std::string ClientLines(std::size_t bytes) {
    std::string text;
    for (int client = 0; text.size() < bytes; ++client) {
        text += fmt::format("client{0}\t192.168.{1}.{2},10.0.{1}.{2},fe80::1:{0:x}\t8100\r\n", client,
                            client / 250 % 250, client % 250);
    }
    return text;
}

std::vector<std::string> NamesOf(std::string_view lines) {
    std::vector<std::string> names;
    for (std::string_view line : Split(lines, '\n')) {
        if (std::string name(TakeUntil(line, '\t')); !name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

// Each client connects and says hello while the slots wait for them, as a room fills before a treatment.
void Hellos(CClientMatcher& clients, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        CGEServerSocket& connection =
            clients.AddClient(std::make_unique<SilentSocket>(), TheSetup().observer);
        clients.OnClientInfo(connection, {.name = name, .addresses = "", .restartPort = 0});
        clients.HasEnoughNamedClients();
        clients.GetNumberOfFreeSlots();
    }
}

void SeatRoom(const std::string& input) {
    const std::vector<std::string> names = NamesOf(input);
    CClientMatcher clients(TheSetup().windows);
    clients.SetNumberOfSubjects(static_cast<int>(names.size()));
    Hellos(clients, names);
    clients.AssignClients();
}

// The room connects in one order; the file holds the other.
void RestoreClientOrder(const std::string& input) {
    std::vector<std::string> names = NamesOf(input);
    CClientMatcher clients(TheSetup().windows);
    Hellos(clients, names);
    std::reverse(names.begin(), names.end());
    clients.RestoreClientOrder(names);
}

const bool registered = AddScalingCases({
    {"Hellos of a room, a client per line", ClientLines, SeatRoom},
    {"Restore Client Order, \"@lastclt.txt\" of the whole room", ClientLines, RestoreClientOrder},
});

}  // namespace
}  // namespace murvel::bench
