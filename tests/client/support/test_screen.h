// A subject's screen without a document, a server or a window. Boxes are written in the text format, and
// tables in the notation of table_notation.h. The subject is the second one, in the first period.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/context/multi_var_table.h"
#include "client/screen/pgx_view.h"
#include "foundation/app/app.h"
#include "messaging/game_event.h"
#include "model/boxes/item_boxes.h"
#include "model/subject_state.h"
#include "model/treatment/background.h"
#include "tests/client/support/fixed_width_measurer.h"

namespace murvel::test {

using Texts = std::vector<std::string>;

class RecordingScreenHost : public ScreenHost {
public:
    int GetState() const override { return state; }
    int GetPeriodIndex() const override { return period; }
    int GetSubjectIndex() const override { return subject; }
    std::shared_ptr<CMultiVarTable> GetTables() const override { return tables; }
    QIVApp& GetApp() const override { return *app; }
    void SendEvent(std::unique_ptr<CGameEvent> event) override { sent.push_back(std::move(event)); }
    void PostEvent(std::unique_ptr<CGameEvent> event) override { posted.push_back(std::move(event)); }
    void WriteTimeLog(std::string_view event, std::string_view detail) override;

    int state = SubjectState::Stage1;
    int period = 0;
    int subject = 1;
    std::shared_ptr<CMultiVarTable> tables;
    // The client's, which need not be the one in scope.
    QIVApp* app = &GetTheApp();

    std::vector<std::unique_ptr<CGameEvent>> sent;
    std::vector<std::unique_ptr<CGameEvent>> posted;
    // "ButtonEditOK OK"
    Texts timeLog;
};

class RecordingObserver : public ScreenObserver {
public:
    void OnControlChanged(ControlId id, ControlProperty) override { changed.push_back(id); }
    void OnRowsChanged(ControlId, RowSplice splice) override { splices.push_back(splice); }
    void OnFocusWanted(ControlId id) override { focus = id; }

    std::vector<ControlId> changed;
    std::vector<RowSplice> splices;
    ControlId focus = kNoControl;
};

// Needs a current application.
class TestScreen {
public:
    // The boxes are all there is on the active screen of a stage "S", which has no alert frame.
    void Show(std::string_view boxes, std::string_view tables = kPlainTables);
    // The text between the braces of a treatment.
    void ShowTreatment(std::string_view treatment, std::string_view tables = kPlainTables);

    // These play the server's table changes. Values are in the tables' notation.
    void Change(std::string_view table, int record, std::string_view variable, std::string_view value);
    void ChangeOwn(std::string_view variable, std::string_view value);
    void Append(std::string_view table, std::string_view record);

    // In the order of their ids. Looking up a control that is not there throws.
    std::vector<ControlId> All(ControlKind kind) const;
    ControlId Nth(ControlKind kind, int index = 0) const { return All(kind).at(index); }
    ControlId Captioned(std::string_view text) const;
    const Control& Get(ControlId id) const { return view->Controls().at(id); }
    const Control& Get(ControlKind kind, int index = 0) const { return Get(Nth(kind, index)); }

    std::vector<Rect> RectsOf(ControlKind kind) const;
    Texts TextsOf(ControlKind kind) const;
    std::vector<int> ValuesOf(ControlKind kind) const;
    // Of the first such list, the cells joined by "|".
    Texts RowsOf(ControlKind kind) const;

    // Into the entries, from the first on.
    void Fill(const Texts& texts);
    void Press(std::string_view caption) { view->Click(Captioned(caption)); }
    const QIVContractButton& Button(std::string_view caption) const;

    // The responses since the last call, without the times of the buttons:
    //     "subjects:1 X=5, contracts:0 P=2"    "make Period P | 1 5"    "select 2 Q | 1"    "chat ..."
    // Any other event is its class name.
    Texts TakeSent();

    template <class Event>
    const Event& LastSent() const {
        return dynamic_cast<const Event&>(*host.sent.at(host.sent.size() - 1));
    }

    static constexpr std::string_view kPlainTables = "globals: G | 0; subjects: X Y S | 0 0 '' | 0 0 ''";

    RecordingScreenHost host;
    RecordingObserver observer;
    FixedWidthMeasurer measurer;
    ScreenSetup setup{measurer, {400, 300}};
    std::shared_ptr<const CPGXGenParam> background;
    std::shared_ptr<CPGXView> view;
};

// item{ variable = X; format = "1"; ... }; quotes in the layout need no escapes.
std::string ShownItem(std::string_view variable, std::string_view layout, std::string_view more = {});
// From 0 to 10, unless `more` says otherwise.
std::string InputItem(std::string_view variable, std::string_view layout, std::string_view more = {});
// standardbox "B"{ ... button "OK"{} }
std::string BoxWithOk(std::string_view keyword, std::string_view contents,
                      std::string_view buttonOptions = {});

}  // namespace murvel::test

namespace murvel {

// For the failure messages of tests.
void PrintTo(const Rect& rect, std::ostream* out);

}  // namespace murvel
