/*
 * Puts boxes written as text on a subject's screen and turns what the client would send into lines
 * that tests can compare. The constructor reads the boxes and tables, Build creates the view from
 * them, and Change alters the tables and refreshes that view. Events sent by the view collect in
 * the object until TakeSent describes and removes them. Mouse and update events are passed on to
 * the control they name.
 */
#include "tests/clientview/support/box_screen.h"

#include <stdexcept>

#include <fmt/format.h>

#include "calc/language/source_text.h"
#include "client/screen/custom_box.h"
#include "messaging/events/plot_events.h"
#include "messaging/events/responses.h"
#include "messaging/events/session_events.h"
#include "model/boxes/slide_show.h"
#include "model/subject_state.h"
#include "plotquest/plot/plot_item.h"
#include "plotquest/text_format/document_text.h"
#include "tests/calc/support/table_notation.h"

namespace murvel::test {
namespace {

// Wraps the boxes in a treatment with a single stage "S", as the importer reads whole documents.
// The doubled braces are literal ones for fmt. Text that yields no treatment throws, so a typing
// error in a test does not pass for an empty screen.
std::shared_ptr<CPGXGenParam> MakeBackground(std::string_view boxes) {
    const auto treatment =
        ImportDocumentText(
            fmt::format(
                R"(treatment{{ stage "S"{{ screen action{{ usesbg = FALSE; noalertscreen = TRUE; {} }} }} }})",
                boxes))
            .treatment;
    if (!treatment) {
        throw std::invalid_argument("The boxes cannot be read");
    }
    return std::make_shared<CPGXGenParam>(treatment->GetBackground());
}

std::string DescribeCells(const QIVDBModificationArray& changes) {
    std::string text = ":";
    for (const QIVDBModification& change : changes) {
        text += fmt::format(" {}:{}.{}={}", change.table, change.record, change.variable,
                            Describe(*change.value));
    }
    return text;
}

// Loads the scopes into a fresh context, because DescribeScopes reads them from one.
std::string DescribePlaces(const ScopeList& scopes) {
    CMultiVarTable context;
    context.SetScopes(scopes);
    return DescribeScopes(context);
}

}  // namespace

// The scope "subjects:1" is the second record, counted from 0, in agreement with GetSubjectIndex.
BoxScreen::BoxScreen(std::string_view boxes, std::string_view tables)
    : background(MakeBackground(boxes)),
      tables(std::make_shared<CMultiVarTable>(MakeContext(tables, "globals subjects:1"))),
      state(ActiveStateOf(0)) {
    // The parameter hides the member of the same name, hence `this->`.
    this->tables->SetClockAndGenerator({app.World().clock, app.Random()});
}

BoxScreen::~BoxScreen() {
    // There is no view if the test never called Build. Otherwise it is closed here, while the
    // members that take its events still exist.
    if (view) {
        view->Close();
    }
}

void BoxScreen::Build(CustomBoxFactory& factory, Size size) {
    FixedWidthMeasurer measurer;
    view = CPGXView::Create(*this, background, {.measurer = measurer, .size = size, .customBoxes = &factory});
    view->SetClock(kSecondsLeft, false);
}

// Boxes are built from the last to the first.
CustomBox& BoxScreen::CustomBoxAt(int index) const {
    std::vector<CustomBox*> boxes;
    for (const Control& control : view->Controls()) {
        if (control.custom) {
            // Inserting at the front turns the order of building back into that of the text.
            // Controls without a custom box are not counted.
            boxes.insert(boxes.begin(), control.custom);
        }
    }
    return *boxes.at(index);
}

void BoxScreen::Change(const std::string& program) {
    // The program changes the tables directly, and the view learns of it only through the refresh.
    // Build must have been called before.
    ProgramText(program).Tree()->Execute(*tables);
    view->RefreshAfterDataUpdate();
}

std::vector<std::string> BoxScreen::TakeSent() {
    std::vector<std::string> lines;
    // The list is emptied as it is read, so the next call returns only newer events.
    for (const auto& event : std::exchange(m_sent, {})) {
        lines.push_back(DescribeEvent(*event));
    }
    return lines;
}

std::string BoxScreen::DescribeEvent(const CGameEvent& event) const {
    if (const auto* log = dynamic_cast<const CGESM_Logging*>(&event)) {
        std::string text = fmt::format("log {}", log->errorCode);
        for (std::size_t index = 0; index < log->errorParams.size(); ++index) {
            const int parameter = log->errorParams[index];
            // The first two parameters are node ids, shown by name, and the rest are plain
            // numbers: "log 3011 Show b 1 3".
            text += fmt::format(" {}", index < 2 ? NameOf(parameter) : std::to_string(parameter));
        }
        return log->period == GetPeriodIndex() ? text : "wrong period";
    }
    // Everything but a log entry must be a response. The reference casts here and below throw
    // std::bad_cast for any other event, which makes the test fail.
    const auto& response = dynamic_cast<const CGESM_PGX_ButtonPressed&>(event);
    if (response.period != GetPeriodIndex() || response.state != state) {
        return "wrong period or state";
    }
    // A stage or contract event that names a window does not match here or below and runs into the
    // last cast.
    if (const auto* done = dynamic_cast<const CGESM_PGX_StageDone*>(&event); done && done->windowID == -1) {
        return "done " + NameOf(done->buttonID) + DescribeCells(done->changes);
    }
    if (const auto* made = dynamic_cast<const CGESM_PGX_Contract*>(&event);
        made && made->windowID == -1 && made->action == ContractAction::Make) {
        return fmt::format("contract {}: {}", NameOf(made->buttonID), Describe(made->values));
    }
    const auto& input = dynamic_cast<const CGESM_PGX_PlotInput&>(event);
    std::string text = input.sendUnlock ? "plot" : "plot without unlock";
    for (const auto& object : input.objects) {
        text += fmt::format(" {} [{}]", NameOf(object->inputID), DescribePlaces(object->scopes));
    }
    return text + DescribeCells(input.changes);
}

std::string BoxScreen::NameOf(int nodeId) const {
    if (const auto* item = background->FindNode<QIVPlotItem>(nodeId)) {
        return item->name;
    }
    if (const auto* slide = background->FindNode<SlideNode>(nodeId)) {
        return slide->name;
    }
    const auto* box = background->FindNode<QIVWindow>(nodeId);
    // An id without a node stays a number, such as the -1 of a show's closing picture.
    return box ? box->name : std::to_string(nodeId);
}

void BoxScreen::OnMouseEnter(CGESSMouseEnter& event) {
    // The event holds its control weakly, so it is dropped if the control is gone by the time it
    // is handled.
    if (const auto control = event.control.lock()) {
        control->OnMouseEnter(event);
    }
}

void BoxScreen::OnMouseLeave(CGESSMouseLeave& event) {
    if (const auto control = event.control.lock()) {
        control->OnMouseLeave(event);
    }
}

void BoxScreen::OnSuspendUpdate(CGESSSuspendUpdate& event) {
    if (const auto control = event.control.lock()) {
        control->OnSuspendUpdate();
    }
}

void BoxScreen::OnResumeUpdate(CGESSResumeUpdate& event) {
    if (const auto control = event.control.lock()) {
        control->OnResumeUpdate();
    }
}

}  // namespace murvel::test
