/*
 * Builds treatments from short pieces of text and plays them on a server session with scripted
 * subjects. The text builders return fragments that nest into a stage; Load wraps them into a
 * whole treatment, Adopt checks it and makes the game, and StartTreatment connects the subjects
 * and starts it. From then on the helpers send one message at a time and let everything settle, so
 * that tables and inboxes can be read straight afterwards. TakeTranscript turns an inbox into
 * short lines, and IdOf finds the ids that messages need by the names used in the treatment.
 */
#include "tests/server/run/run_test.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "editor/checks/treatment_check.h"
#include "foundation/io/file.h"
#include "foundation/text/text.h"
#include "messaging/events/questionnaire_events.h"
#include "messaging/events/session_events.h"
#include "model/boxes/slide_show.h"
#include "model/treatment_file.h"
#include "plotquest/plot/plot_item.h"
#include "plotquest/text_format/document_text.h"
#include "tests/support/build_paths.h"

namespace murvel::test {
namespace {

// What follows a message's name in a transcript.
class Detail : public CGEHandler {
public:
    // Stays empty for messages without a handler here, which then appear in the transcript by name
    // alone.
    std::string text;

    void OnGoStage(CGEMS_PGX_GoStage& event) override { text = std::to_string(event.state); }
    void OnChangeState(CGEXXChangeState& event) override { text = std::to_string(event.newState); }
    void OnDoQuester(CGEMSDoQuester& event) override { text = std::to_string(event.index); }
    // A button id marks the subject's own response coming back; without one it is the server's
    // word that the stage is over.
    void OnStageDone(CGESM_PGX_StageDone& event) override { text = event.buttonID >= 0 ? "echo" : ""; }
    void OnStartExtProgram(CGEMS_PGX_StartExtProgram& event) override { text = event.commandLine; }

    void OnCheckerMessage(CGEMS_PGX_CheckerMessage& event) override {
        text = std::to_string(event.checkerID) + (event.response ? " nested" : "");
    }

    void OnDBModify(CGEMS_PGX_DBModify& event) override {
        for (const CDBModification& change : event.modifications) {
            // One entry per modification, in the order sent, as in "subjects+globals".
            text += (text.empty() ? "" : "+") + change.table;
        }
    }
};

// Cuts the first five characters, whichever they are, so the name must have at least that many.
// "CGEMS_PGX_DBModify" becomes "_PGX_DBModify", then "DBModify", then "Modify".
std::string ShortName(std::string_view className) {
    std::string name(className.substr(std::string_view("CGEMS").size()));
    for (const std::string_view noise : {"_PGX_", "DB", "Message"}) {
        name = ReplaceAll(name, noise, "");
    }
    return name;
}

// The name under which IdOf finds a node: buttons by caption, items by variable, checkers by the
// text of their condition. Kinds not listed here have an empty name.
std::string NameOf(const QIVStageTreeItem* node) {
    if (const auto* button = NodeAs<QIVContractButton>(node)) {
        return button->caption;
    }
    if (const auto* item = NodeAs<QIVInfoItem>(node)) {
        return item->variable;
    }
    if (const auto* checker = NodeAs<QIVChecker>(node)) {
        return checker->condition.Text();
    }
    if (const auto* plotItem = NodeAs<QIVPlotItem>(node)) {
        return plotItem->name;
    }
    if (const auto* slide = NodeAs<SlideNode>(node)) {
        return slide->name;
    }
    const auto* box = NodeAs<QIVWindow>(node);
    return box ? box->name : std::string();
}

}  // namespace

std::string Program(std::string_view table, std::string_view statements, std::string_view options) {
    return fmt::format("program{{ table = {}; {} do{{\n{}\n}} }}\n", table, options, statements);
}

std::string Checker(std::string_view condition, std::string_view yes, std::string_view no) {
    return fmt::format(
        R"(checker{{ condition = {}; message = "?"; yesButtonStr = "{}"; noButtonStr = "{}"; }})", condition,
        yes, no);
}

std::string Input(std::string_view variable) {
    // Values entered in tests have to lie between -99 and 99.
    return fmt::format(R"(item{{ variable = {}; format = "1"; input = TRUE; min = -99; max = 99; }})",
                       variable);
}

std::string Display(std::string_view expression) {
    return fmt::format(R"(item{{ variable = {}; format = "1"; }})", expression);
}

std::string Button(std::string_view caption, std::string_view contents) {
    return fmt::format("button \"{}\"{{ {} }}\n", caption, contents);
}

std::string Box(std::string_view contents) {
    return fmt::format("standardbox \"Box\"{{ {} }}\n", contents);
}

std::string Stage(std::string_view name, std::string_view options, std::string_view boxes) {
    // The default timeout stands before the options, which may state another one, as the random
    // stages do.
    return fmt::format("stage \"{}\"{{ timeout = -1; {} screen action{{ {} }} }}\n", name, options, boxes);
}

CVarTable Record(const std::vector<std::pair<std::string, CValue>>& cells) {
    CVarTable table;
    // The record is added before any cell is set, so an empty list still gives one record.
    table.AddRecord();
    for (const auto& [variable, value] : cells) {
        table.SetValue(variable, 0, value);
    }
    return table;
}

Lines TakeTranscript(ScriptedSubject& subject) {
    Lines lines;
    // Empties the inbox, so the next call reports only what has arrived since.
    for (const auto& event : std::exchange(subject.inbox.events, {})) {
        Detail detail;
        event->Dispatch(detail);
        // Time messages are left out, for they would turn up between the lines that a test
        // expects.
        if (const std::string name = ShortName(event->StoredName()); name != "Time") {
            lines.push_back(detail.text.empty() ? name : name + " " + detail.text);
        }
    }
    return lines;
}

void RunTest::Load(int subjectCount, std::string_view background, std::string_view stages) {
    const std::string text = fmt::format("treatment \"Test\"{{ background{{ numsubjects = {}; {} }}\n{} }}",
                                         subjectCount, background, stages);
    Adopt(ImportDocumentText(text).treatment);
}

void RunTest::Adopt(std::unique_ptr<CPGXGameParam> loaded) {
    CLevelCounter path;
    // A faulty treatment ends the test here, with the messages of the import and the check in the
    // exception, before any subject connects.
    if (!loaded || !CheckTreatment(*loaded, session->Programs(), path)) {
        throw std::runtime_error("A faulty treatment: " + Join(TakeMessages(), " | "));
    }
    treatment = std::move(loaded);
    // The game is tied to the current session, so a session must be reopened before its treatment
    // is loaded, not after.
    game = std::make_shared<CPGXGame>(*session, treatment);
}

void RunTest::StartTreatment() {
    // Connects only those still lacking: with three subjects required and one present, two more.
    Connect(treatment->GetNumSubjects() - static_cast<int>(subjects.size()));
    Start(game);
}

void RunTest::Play(int subjectCount, std::string_view background, std::string_view stages) {
    Load(subjectCount, background, stages);
    StartTreatment();
    // What the start itself sent is dropped, so a transcript begins with the test's first action.
    // StartExample keeps those messages.
    ClearInboxes();
}

void RunTest::StartExample(std::string_view name) {
    Adopt(LoadTreatment(BuildFolder() / "examples" / fmt::format("{}.smx", name)).treatment);
    StartTreatment();
}

void RunTest::StartMarket() {
    Adopt(ImportDocumentText(ReadWholeFile(SourceFolder() / "tests/server/run/market.txt")).treatment);
    StartTreatment();
    ClearInboxes();
}

void RunTest::ClearInboxes() {
    for (ScriptedSubject& subject : subjects) {
        subject.inbox.events.clear();
    }
}

void RunTest::Send(int subject, const CGameEvent& event) {
    subjects[subject].Send(event);
    Settle();
}

void RunTest::Press(int subject, std::string_view caption, const ScriptedSubject::Entries& entries) {
    // The stage is taken from the client's view, because the same caption may occur in several
    // stages. A failed check leaves only this method; the calling test runs on.
    const int state = subjects[subject].view.state;
    ASSERT_TRUE(IsActiveStageState(state)) << "subject " << subject << " is in state " << state;
    subjects[subject].Submit(entries, IdOf(caption, StageIndexOf(state)));
    Settle();
}

void RunTest::PressAll(std::string_view caption) {
    for (int subject = 0; subject < std::ssize(subjects); ++subject) {
        // Each press settles before the next, so a later subject may already find the effects of
        // an earlier one.
        Press(subject, caption);
    }
}

void RunTest::Offer(int subject, std::string_view box, std::string_view button, CVarTable records) {
    Send(subject, From<CGESM_PGX_Contract>(subject, IdOf(box), IdOf(button), ContractAction::Make,
                                           std::move(records)));
}

void RunTest::Select(int subject, std::string_view box, std::string_view button, int record,
                     CVarTable values) {
    Send(subject, From<CGESM_PGX_Contract>(subject, IdOf(box), IdOf(button), ContractAction::Select,
                                           std::move(values), CLongArray{record}));
}

void RunTest::Reconnect(int subject) {
    subjects[subject].Connect();
    Settle();
}

int RunTest::IdOf(std::string_view name, int stage) const {
    const CPGXGenParam& background = treatment->GetBackground();
    const NodeIndex& nodes = background.GetNodeIndex();
    // Relies on a node's id being its position in the index. The search starts at the given stage
    // and runs on through the later ones, and the first match wins: "Bid" finds the item because
    // the button of that name comes after it.
    const auto found = std::find_if(nodes.begin() + background.stages[stage].id, nodes.end(),
                                    [name](const QIVStageTreeItem* node) { return NameOf(node) == name; });
    if (found == nodes.end()) {
        throw std::runtime_error(fmt::format("No node \"{}\".", name));
    }
    return (*found)->id;
}

std::vector<double> RunTest::Column(std::string_view table, std::string_view variable) {
    std::vector<double> numbers;
    const CVarTable* found = session->Database().FindTable(table);
    // A table that doesn't exist gives an empty column rather than a failure.
    for (int record = 0; found && record < found->GetRecordCount(); ++record) {
        numbers.push_back(Number(table, variable, record));
    }
    return numbers;
}

}  // namespace murvel::test
