// The real Sorvane in a process of its own, without a display, and scripted subjects that reach it over TCP.
// Whatever is waited for in vain throws, with what the program has said.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QProcess>
#include <QTcpSocket>

#include "messaging/transport/network.h"
#include "model/treatment/treatment.h"
#include "tests/server/support/test_session.h"

namespace murvel::test {

class RealSession : public TestApp {
public:
    static constexpr int kPatienceMs = 60'000;

    RealSession();
    ~RealSession() { Kill(); }

    int Port() const { return m_portHolder.localPort(); }

    // In the session's folder and on its port.
    void Launch(const QStringList& options);
    void LaunchTreatment(const std::filesystem::path& path);
    void LaunchTreatmentText(std::string_view text);
    // Gives the program no chance to tidy up.
    void Kill();

    // Adds subjects, named "c1", "c2" and so on, who keep no events.
    void Connect(int count);
    // The subjects take in what has arrived only during these.
    void WaitUntil(const std::function<bool()>& condition);
    void WaitForAll(int period, int state);
    // Presses the button and waits for the unlock.
    void Press(ScriptedSubject& subject, const ScriptedSubject::Entries& entries, int buttonID);

    // The treatment's first node of that class, from that stage on.
    template <class Node>
    int FirstIdOf(int stage = 0) const {
        const CPGXGenParam& background = m_treatment->GetBackground();
        int id = background.stages[stage].id;
        while (!NodeAs<Node>(background.GetNodeIndex().at(id))) {
            ++id;
        }
        return id;
    }

    // Empty while there is none.
    std::filesystem::path FileEndingIn(std::string_view ending) const;
    std::vector<TableBlock> Blocks(std::string_view table) const;

    TempFolder folder;
    QProcess sorvane;
    std::unique_ptr<Network> network;
    std::deque<ScriptedSubject> subjects;

private:
    // Bound but not listening: nobody else is given the port, and Sorvane can still have it.
    QTcpSocket m_portHolder;
    std::unique_ptr<CPGXGameParam> m_treatment;
};

template <class Event>
bool Is(const CGameEvent& event) {
    return dynamic_cast<const Event*>(&event) != nullptr;
}

}  // namespace murvel::test
