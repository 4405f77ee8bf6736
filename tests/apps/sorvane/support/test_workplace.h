// Sorvane's real main window, with its real edit dialogs, on a test session.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <QSettings>

#include "apps/sorvane/workplace/main_frame.h"
#include "editor/ui/dialogs/edit_dialogs.h"
#include "tests/server/support/test_session.h"

namespace murvel::test {

// Two subjects play two periods of one stage of 30 seconds, and each earns twice its "Bid".
inline constexpr std::string_view kBiddingTreatment = R"(treatment "" {
    background { numsubjects = 2; numgroups = 1; numpracticeperiods = 0; numactualperiods = 2; }
    stage "Bid" {
        timeout = 30;
        screen action {
            standardbox "Form" {
                item { variable = Bid; input = TRUE; min = 0; max = 10; format = "1"; }
                button "OK" {}
            }
        }
    }
    stage "Pay" { program { table = subjects; do {Profit = 2 * Bid; Participate = 0;} } }
})";

// Saves a treatment that is given in the text format, and returns the path.
std::filesystem::path SaveTreatmentText(const std::filesystem::path& path, std::string_view text);

// A test fixture derives from testing::Test and from this. A menu entry is named by its path, without the
// marks of keys: "File > Export > Table...". The pop-up menu is "hidden".
struct TestWorkplace : TestSession {
    explicit TestWorkplace(Wire wire = Wire::Memory);

    // Every entry that the menus show now, greyed or not, except separators and submenus.
    std::map<std::string, QAction*> MenuEntries();
    // The texts in one menu, in order, with "-" for a separator.
    std::vector<std::string> Menu(const std::string& path);
    // Throws when there is none.
    QAction& Entry(const std::string& path);
    // These settle. A greyed entry fails the test.
    void Choose(const std::string& path);
    void PressKeys(const QKeySequence& keys);

    // Opens the bidding treatment as "bids.smx".
    std::shared_ptr<Document> OpenBidding();
    // Lets the session's windows catch up.
    void LetWindowsRefresh();
    // In the order of opening.
    std::vector<std::string> WindowTitles() const;

    QSettings profile;
    EditDialogs editDialogs;
    CMainFrame frame{*session, editDialogs, profile};
};

}  // namespace murvel::test
