/*
 * Builds a subject's screen from a treatment and tables written as text, plays table changes and
 * user input on it, and describes the results as short texts. ShowTreatment has to come first,
 * directly or through Show, since it creates the tables and the view that the other methods of
 * TestScreen use. Changes write to the host's tables and then refresh the view, as an update from
 * the server would. What the view sends collects in the host until TakeSent turns it into text and
 * empties the list.
 */
#include "tests/client/support/test_screen.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "foundation/text/text.h"
#include "messaging/events/responses.h"
#include "plotquest/text_format/document_text.h"
#include "tests/calc/support/table_notation.h"

namespace murvel::test {
namespace {

// Goes by the prefix alone, so any variable whose name begins with "Time" is left out of the
// descriptions.
bool IsTime(std::string_view variable) {
    return variable.starts_with("Time");
}

std::string DescribeWithoutTimes(const CVarTable& values) {
    std::vector<Texts> lines(values.GetRecordCount() + 1);
    for (int row = 0; row < values.GetVariableCount(); ++row) {
        if (!IsTime(values.GetNames()[row])) {
            lines[0].push_back(values.GetNames()[row]);
            for (int record = 0; record < values.GetRecordCount(); ++record) {
                lines[record + 1].push_back(Describe(values.GetCellByIndex(row, record)));
            }
        }
    }
    Texts joined;
    for (const Texts& line : lines) {
        joined.push_back(Join(line, " "));
    }
    return Join(joined, " | ");
}

// Tries the known responses in turn and falls back to the stored name for any other event.
std::string DescribeEvent(const CGameEvent& event) {
    if (const auto* done = dynamic_cast<const CGESM_PGX_StageDone*>(&event)) {
        Texts changes;
        for (const auto& [table, variable, record, value] : done->changes) {
            if (!IsTime(variable)) {
                changes.push_back(fmt::format("{}:{} {}={}", table, record, variable, Describe(*value)));
            }
        }
        return Join(changes, ", ");
    }
    if (const auto* contract = dynamic_cast<const CGESM_PGX_Contract*>(&event)) {
        const std::string values = DescribeWithoutTimes(contract->values);
        switch (contract->action) {
        case ContractAction::Make: return "make " + values;
        // Only the first record is named; at() throws if a selection was sent without one.
        case ContractAction::Select: return fmt::format("select {} {}", contract->recordIDs.at(0), values);
        case ContractAction::NoMake: return "no make";
        case ContractAction::NoSelect: return "no select";
        }
    }
    if (const auto* chat = dynamic_cast<const CGESM_PGX_Chat*>(&event)) {
        return "chat " + DescribeWithoutTimes(chat->values);
    }
    return std::string(event.StoredName());
}

// Copies the member out of each control of the kind, in the order of their ids, so the result does
// not change with the screen.
template <class Member>
auto Gather(const TestScreen& screen, ControlKind kind, Member Control::*member) {
    std::vector<Member> members;
    for (const ControlId id : screen.All(kind)) {
        members.push_back(screen.Get(id).*member);
    }
    return members;
}

}  // namespace

void RecordingScreenHost::WriteTimeLog(std::string_view event, std::string_view detail) {
    timeLog.push_back(fmt::format("{} {}", event, detail));
}

void TestScreen::Show(std::string_view boxes, std::string_view tables) {
    // Doubled braces stand for single ones in the format; the lone pair takes the boxes.
    ShowTreatment(
        fmt::format(R"(stage "S"{{ screen action{{ usesbg = FALSE; noalertscreen = TRUE; {} }} }})", boxes),
        tables);
}

// Replaces whatever was shown before, so a test may call it repeatedly. Events already sent and
// the log remain in the host.
void TestScreen::ShowTreatment(std::string_view treatment, std::string_view tables) {
    const std::shared_ptr<CPGXGameParam> imported =
        ImportDocumentText(fmt::format(R"(treatment "T"{{ {} }})", treatment)).treatment;
    if (!imported) {
        throw std::invalid_argument(fmt::format("The treatment cannot be read: {}", treatment));
    }
    // Shares ownership of the whole treatment while pointing at the background inside it, so the
    // treatment lives as long as the background is in use.
    background = {imported, &imported->GetBackground()};
    // The tables must be in the host before the view is created from it.
    host.tables = std::make_shared<CMultiVarTable>(
        MakeContext(tables, fmt::format("globals subjects:{}", host.subject)));
    // Cleared here and attached only after creation, so that it records changes to the finished
    // screen and not its construction.
    observer = {};
    view = CPGXView::Create(host, background, setup);
    view->AttachObserver(observer);
}

// Refreshes even if the value is the same as before, which lets tests check that such an update
// has no effect.
void TestScreen::Change(std::string_view table, int record, std::string_view variable,
                        std::string_view value) {
    host.tables->FindTable(table)->SetValue(variable, record, MakeValue(value));
    view->RefreshAfterDataUpdate();
}

void TestScreen::ChangeOwn(std::string_view variable, std::string_view value) {
    Change("subjects", host.subject, variable, value);
}

void TestScreen::Append(std::string_view table, std::string_view record) {
    CVarTable& target = *host.tables->FindTable(table);
    // The text describes a table with a single record, such as "P | 6", and its record 0 is copied
    // into the newly added one.
    target.CopyRecordFrom(target.AddRecord(), MakeTable(record), 0);
    view->RefreshAfterDataUpdate();
}

std::vector<ControlId> TestScreen::All(ControlKind kind) const {
    std::vector<ControlId> ids;
    for (ControlId id = 0; id < std::ssize(view->Controls()); ++id) {
        if (Get(id).kind == kind) {
            ids.push_back(id);
        }
    }
    return ids;
}

// Looks through controls of every kind and takes the lowest id, so Press needs a caption that no
// earlier control has as its text.
ControlId TestScreen::Captioned(std::string_view text) const {
    const auto found = std::ranges::find(view->Controls(), text, &Control::text);
    if (found == view->Controls().end()) {
        throw std::invalid_argument(fmt::format("No control says \"{}\".", text));
    }
    return static_cast<ControlId>(found - view->Controls().begin());
}

std::vector<Rect> TestScreen::RectsOf(ControlKind kind) const {
    return Gather(*this, kind, &Control::rect);
}

Texts TestScreen::TextsOf(ControlKind kind) const {
    return Gather(*this, kind, &Control::text);
}

std::vector<int> TestScreen::ValuesOf(ControlKind kind) const {
    return Gather(*this, kind, &Control::value);
}

Texts TestScreen::RowsOf(ControlKind kind) const {
    Texts rows;
    for (const ListRow& row : Get(kind).list.rows) {
        rows.push_back(Join(row.cells, "|"));
    }
    return rows;
}

void TestScreen::Fill(const Texts& texts) {
    for (int index = 0; index < std::ssize(texts); ++index) {
        // Throws if there are more texts than entries; entries beyond the last text stay as they
        // are.
        view->Type(Nth(ControlKind::Entry, index), texts[index]);
    }
}

// Searches the treatment's nodes and not the view, so it finds buttons whether or not they are on
// the screen.
const QIVContractButton& TestScreen::Button(std::string_view caption) const {
    for (const QIVStageTreeItem* node : background->GetNodeIndex()) {
        if (const auto* button = NodeAs<QIVContractButton>(node); button && button->caption == caption) {
            return *button;
        }
    }
    throw std::invalid_argument(fmt::format("No button says \"{}\".", caption));
}

// Takes the events out of the host before describing them, so each response is returned once.
Texts TestScreen::TakeSent() {
    Texts described;
    for (const auto& event : std::exchange(host.sent, {})) {
        described.push_back(DescribeEvent(*event));
    }
    return described;
}

// The layout is escaped because it is placed between quotes; the variable and the further options
// go in unchanged.
std::string ShownItem(std::string_view variable, std::string_view layout, std::string_view more) {
    return fmt::format(R"(item{{ variable = {}; format = "{}"; {} }})", variable, EscapeText(layout), more);
}

std::string InputItem(std::string_view variable, std::string_view layout, std::string_view more) {
    // The caller's options come last, so that a max given there takes the place of the 10.
    return ShownItem(variable, layout, fmt::format("input = TRUE; min = 0; max = 10; {}", more));
}

std::string BoxWithOk(std::string_view keyword, std::string_view contents, std::string_view buttonOptions) {
    return fmt::format(R"({} "B"{{ {} button "OK"{{ {} }} }})", keyword, contents, buttonOptions);
}

}  // namespace murvel::test

namespace murvel {

// Stands in the namespace of Rect, not of the tests, because GoogleTest finds it by
// argument-dependent lookup.
void PrintTo(const Rect& rect, std::ostream* out) {
    *out << fmt::format("{{{}, {}, {}, {}}}", rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace murvel
