// A subject's screen with plot boxes or slide shows, on a client that handles their events and keeps what it
// would send.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/context/multi_var_table.h"
#include "client/screen/pgx_view.h"
#include "foundation/app/app.h"
#include "messaging/event_handler.h"
#include "model/treatment/background.h"
#include "tests/client/support/test_screen.h"

namespace murvel::test {

// The second subject in the second period, active in the stage "S".
class BoxScreen : public ScreenHost, public CGEHandler {
public:
    static constexpr int kSecondsLeft = 30;

    // `boxes` are in the text format of treatments, and `tables` in the notation of table_notation.h. Those
    // must have "globals" and two records of "subjects".
    BoxScreen(std::string_view boxes, std::string_view tables);
    ~BoxScreen() override;

    // Builds the screen, for which the background may first be changed.
    void Build(CustomBoxFactory& factory, Size size);
    // Shows the boxes, for a test without widgets.
    void Show() { view->AttachObserver(m_observer); }

    // Counted in the order of the text.
    template <class Box>
    Box& BoxAt(int index = 0) const {
        return dynamic_cast<Box&>(CustomBoxAt(index));
    }

    // A change of the tables by the server, as a program in the subject's scopes.
    void Change(const std::string& program);

    // The messages since the last call, each as a line in which nodes appear by their names:
    //     done Input: subjects:1.X=5        contract Input: Period X | 2 5        log 3013 Show Slide 0
    //     plot Input [globals:0 subjects:1 t:0]: t:0.X=5
    std::vector<std::string> TakeSent();

    int GetState() const override { return state; }
    int GetPeriodIndex() const override { return 1; }
    int GetSubjectIndex() const override { return 1; }
    std::shared_ptr<CMultiVarTable> GetTables() const override { return tables; }
    QIVApp& GetApp() const override { return app; }
    void SendEvent(std::unique_ptr<CGameEvent> event) override { m_sent.push_back(std::move(event)); }
    void WriteTimeLog(std::string_view event, std::string_view /*detail*/) override {
        timeLog.emplace_back(event);
    }
    void PostEvent(std::unique_ptr<CGameEvent> event) override { CGEHandler::PostEvent(std::move(event)); }

    std::shared_ptr<CPGXGenParam> background;
    std::shared_ptr<CMultiVarTable> tables;
    QIVApp& app = GetTheApp();
    int state;
    std::vector<std::string> timeLog;
    std::shared_ptr<CPGXView> view;

private:
    void OnMouseEnter(CGESSMouseEnter& event) override;
    void OnMouseLeave(CGESSMouseLeave& event) override;
    void OnSuspendUpdate(CGESSSuspendUpdate& event) override;
    void OnResumeUpdate(CGESSResumeUpdate& event) override;

    CustomBox& CustomBoxAt(int index) const;
    std::string DescribeEvent(const CGameEvent& event) const;
    std::string NameOf(int nodeId) const;

    std::vector<std::unique_ptr<CGameEvent>> m_sent;
    RecordingObserver m_observer;
};

}  // namespace murvel::test
