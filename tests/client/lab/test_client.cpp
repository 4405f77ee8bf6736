/*
 * Drives a real client document from a test: options are read, a document is opened on a frame,
 * then the test acts on the screen that the document shows. Type and Press pick a control among
 * the visible ones and hand its id to the screen. Open must have run before Type, Press or Texts,
 * which use the document without checking that there is one.
 */
#include "tests/client/lab/test_client.h"

#include <stdexcept>
#include <utility>

#include "foundation/app/system.h"

namespace murvel::test {
namespace {

// An id is an index into Controls(). Hidden controls never reach the predicate, so one that counts
// its calls counts visible controls only. Without a screen the loop ends at once and the search
// throws.
template <typename Matches>
ControlId FindControl(const std::shared_ptr<CPGXView>& screen, Matches matches) {
    for (ControlId id = 0; screen && id < std::ssize(screen->Controls()); ++id) {
        if (const Control& control = screen->Controls()[id]; control.visible && matches(control)) {
            return id;
        }
    }
    throw std::invalid_argument("The client shows no such control.");
}

}  // namespace

TestClient::TestClient(FakeLoop& loop, MemoryLan& lan, std::string address)
    : world(loop), network(lan, app, address) {
    world.network.addresses = {std::move(address)};
    app.SetLanguage(kEnglish);
}

bool TestClient::ReadOptions(std::string_view commandLine) {
    return app.InitInstance(SplitCommandLine(commandLine),
                            {.home = home.Path(), .fixed = fixedFolder.Path()});
}

bool TestClient::Open(ClientFrame& window) {
    // On a second call, the new document is constructed before the old one is destroyed.
    document = std::make_unique<CClientDoc>(app, network, window);
    return document->OnNewDocument();
}

void TestClient::Type(int entry, std::string text) {
    const auto screen = document->GetScreen();
    // Counts down over the visible entries: for entry 1 the first one compares 1 and leaves 0, and
    // the second one matches. The kind is tested first, so other controls do not use up the count.
    const auto isWanted = [&](const Control& control) {
        return control.kind == ControlKind::Entry && entry-- == 0;
    };
    screen->Type(FindControl(screen, isWanted), std::move(text));
}

void TestClient::Press(std::string_view caption) {
    const AppScope scope(app);
    const auto screen = document->GetScreen();
    const auto isWanted = [&](const Control& control) {
        return control.kind == ControlKind::PushButton && control.text == caption;
    };
    const ControlId id = FindControl(screen, isWanted);
    screen->Click(id);
}

std::vector<std::string> TestClient::Texts() const {
    std::vector<std::string> texts;
    if (const auto screen = document->GetScreen()) {
        for (const Control& control : screen->Controls()) {
            if (control.visible && !control.text.empty()) {
                texts.push_back(control.text);
            }
        }
    }
    return texts;
}

}  // namespace murvel::test
