#include "tests/server/support/test_session.h"

#include <stdexcept>

#include <fmt/format.h>

#include "foundation/io/text_stream.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel::test {
namespace {

void SaveEmptyCopy(const std::filesystem::path& path) {
    FileWriter(path).Close();
}

}  // namespace

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    if (const auto file = TryOpen<TextFileReader>(path)) {
        while (const std::optional<std::string_view> line = file->ReadLine()) {
            lines.emplace_back(*line);
        }
    }
    return lines;
}

std::vector<std::string> TableBlock::Column(std::string_view name) const {
    std::vector<std::string> column;
    for (int row = 0; row < cells.RowCount(); ++row) {
        column.push_back(cells.GetCellByName(name, row));
    }
    return column;
}

std::vector<TableBlock> ReadTableBlocks(const std::filesystem::path& path, std::string_view table) {
    std::vector<TableBlock> blocks;
    for (const std::string& line : ReadLines(path)) {
        std::string_view rest = line;
        TakeUntil(rest, '\t');
        const int treatment = ParseLeadingInteger(TakeUntil(rest, '\t')).value_or(0);
        const std::string_view name = TakeUntil(rest, '\t');
        const bool isHeader =
            blocks.empty() || blocks.back().table != name || blocks.back().treatment != treatment;
        if (isHeader) {
            blocks.push_back({treatment, std::string(name), {}});
        }
        CTableData& cells = blocks.back().cells;
        const int row = cells.RowCount();
        for (int column = 0; !rest.empty(); ++column) {
            const std::string_view cell = TakeUntil(rest, '\t');
            if (isHeader) {
                cells.EnsureColumn(cell);
            } else if (column < cells.ColumnCount()) {
                cells.SetCell(column, row, std::string(cell));
            }
        }
    }
    std::erase_if(blocks,
                  [table](const TableBlock& block) { return !table.empty() && block.table != table; });
    return blocks;
}

TestSession::TestSession() {
    Reopen(kSessionName);
}

void TestSession::Connect(int count) {
    for (; count > 0; --count) {
        Connect(fmt::format("c{}", subjects.size() + 1));
    }
}

ScriptedSubject& TestSession::Connect(const std::string& name) {
    ScriptedSubject& subject = subjects.emplace_back(clientNetwork, name);
    subject.Connect();
    Settle();
    return subject;
}

void TestSession::Start(const std::shared_ptr<CGame>& game) {
    session->Runs().StartTreatmentDoc(game, SaveEmptyCopy);
    Settle();
}

void TestSession::Start(const std::shared_ptr<QuestionnaireRun>& questionnaire) {
    session->Runs().StartQuestionnaireDoc(questionnaire, SaveEmptyCopy);
    Settle();
}

void TestSession::Reopen(const std::string& sessionName) {
    session.reset();
    Settle();
    SessionSettings settings(folder.Path());
    settings.sessionName = sessionName;
    session = Session::Open(app, serverNetwork, settings);
    if (!session) {
        throw std::runtime_error("The session did not open: " + Join(TakeMessages(), " "));
    }
}

std::vector<int> TestSession::States() {
    std::vector<int> states;
    for (const CPlayer& player : session->Clients().Players()) {
        states.push_back(player.GetState());
    }
    return states;
}

double TestSession::Number(std::string_view table, std::string_view variable, int record) {
    return CellNumber(session->Database(), table, variable, record);
}

std::vector<TableBlock> TestSession::Blocks(std::string_view table) {
    return ReadTableBlocks(session->Settings().TablesPath(), table);
}

}  // namespace murvel::test
