// A real client with a computer of its own, on a loop and a network in memory that it shares with a server.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/document/client_doc.h"
#include "tests/client/support/fixed_width_measurer.h"
#include "tests/messaging/support/memory_network.h"
#include "tests/support/scripted_world.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {

// Stands in for the window.
class RecordingFrame : public ClientFrame {
public:
    std::vector<ViewKind> views;
    std::string title;

    ScreenSetup GetScreenSetup() override { return {m_measurer, {1024, 768}}; }
    void ReplaceView(ViewKind kind, CClientDoc& /*document*/) override { views.push_back(kind); }
    void SetTitle(std::string_view text) override { title = text; }

private:
    FixedWidthMeasurer m_measurer;
};

struct TestClient {
    TestClient(FakeLoop& loop, MemoryLan& lan, std::string address = kLoopbackAddress);

    // The words are separated by blanks. The language is English unless they say otherwise.
    bool ReadOptions(std::string_view commandLine);
    // Connects, as the program does after reading its options. The frame must outlive the client.
    bool Open(ClientFrame& window);
    // Both, with the recording frame.
    bool Start(std::string_view commandLine = {}) { return ReadOptions(commandLine) && Open(frame); }

    // The subject's actions on the screen. Each throws when it shows no such control.
    void Type(int entry, std::string text);
    void Press(std::string_view caption);
    // Of the screen's visible controls, in the order of their ids.
    std::vector<std::string> Texts() const;

    std::vector<std::string> TakeMessages() { return world.dialogs.TakeMessages(); }

    TempFolder home;
    TempFolder fixedFolder;
    ScriptedWorld world;
    CYucApp app{world.Outside()};
    MemoryNetwork network;
    RecordingFrame frame;
    std::unique_ptr<CClientDoc> document;
};

}  // namespace murvel::test
