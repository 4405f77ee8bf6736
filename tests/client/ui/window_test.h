// The fixture for tests of Mirrel's real window, which plays a treatment for one subject with the real
// server.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "client/ui/replacer_frame.h"
#include "client/ui/screen_widget.h"
#include "tests/client/lab/test_client.h"
#include "tests/client/lab/test_lab.h"

namespace murvel::test {

class WindowTest : public testing::Test, public TestLab {
protected:
    void TearDown() override;

    void OpenWindow(std::string_view commandLine = "/size 1024x768");
    // The gallery has every box and every kind of item, with words in the client's language.
    void PlayGallery();
    // Ends the stage, whatever the entries hold.
    void SkipStage();

    ScreenWidget& Screen() const { return dynamic_cast<ScreenWidget&>(*frame->View()); }
    const std::vector<Control>& Controls() const { return Screen().Screen().Controls(); }
    // The widgets of that kind, in the order of their ids.
    std::vector<QWidget*> All(ControlKind kind) const;
    const Control& ControlOf(const QWidget* widget) const;
    // The first widget with that accessible name. Throws when there is none.
    QWidget* Named(const QString& name) const;
    void Click(QWidget* widget);

    TestClient client{world.loop, lan};
    const AppScope clientScope{client.app};
    std::unique_ptr<CReplacerFrame> frame;
};

}  // namespace murvel::test
