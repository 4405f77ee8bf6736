/*
 * Fills the names or programs of many parameter cells in one step. The three naming commands
 * differ only in the function they hand to RenameCells, which prompts, collects all names and then
 * writes them. The import goes from ReadFields, which turns a tab-separated file into places and
 * texts, to AppendAssignments, which checks each extended program before any is stored. Both paths
 * ask AdmitsChange again after dialogs or messages and report the change to the document once,
 * after the last write.
 */
#include "editor/parameter_table/cell_commands.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "calc/language/text_functions.h"
#include "foundation/app/dialogs.h"
#include "foundation/io/text_stream.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"
#include "model/programs/program.h"

namespace murvel {
namespace {

constexpr int kBodyStart = ParameterGrid::kBodyStart;
constexpr std::string_view kVariablePrompt = "Name of variable:";

using MakeName = std::function<std::string(const CPGXSubjectParam& cell, const std::string& answer)>;

// Making a name can show messages, so the cells change only when all names are there.
void RenameCells(ParameterGrid& grid, const GridSelection& selection, std::string_view prompt,
                 const MakeName& makeName) {
    const std::optional<GridRange> region = grid.Region(selection);
    // AdmitsChange depends on the size of the table and on the running treatment. Both may differ
    // after a prompt or a message, so it is asked here, after the answer and again before writing.
    if (!region || !grid.AdmitsChange(*region)) {
        return;
    }
    const std::optional<std::string> answer = AskForString(prompt);
    if (!answer || !grid.AdmitsChange(*region)) {
        return;
    }
    std::vector<std::pair<GridCell, std::string>> names;
    ForEachCell(*region, [&](GridCell place, GridExtent) {
        // makeName gets a copy of the cell, so nothing that happens to the table while a name is
        // being made can invalidate its argument.
        names.emplace_back(place, makeName(CPGXSubjectParam(grid.BodyCell(place)), *answer));
    });
    if (grid.AdmitsChange(*region)) {
        for (auto& [place, name] : names) {
            grid.ChangeBodyCell(place).text = std::move(name);
        }
        grid.GetDocument().NoteParametersChanged();
    }
}

// Each call starts from a new context, so variables set by one cell's program do not leak into the
// value shown for the next. A variable that is still undefined after the program has run gives
// "-".
std::string ValueText(ParameterGrid& grid, const CPGXSubjectParam& cell, const std::string& variable) {
    CMultiVarTable context = MakeParameterContext(grid.CurrentPlace());
    RunProgramText(cell.program, context);
    const std::optional<CValue> value = context.FindCell(variable);
    if (!value) {
        return "-";
    }
    return value->GetType() == ValueType::String ? value->GetString() : FormatReal(value->GetNumber());
}

struct Field {
    GridCell place;
    std::string text;
};

// The fields that are not empty and have a cell, up to the first empty line. Throws StreamError.
std::vector<Field> ReadFields(const std::filesystem::path& path, GridExtent gridSize) {
    TextFileReader file(path);
    std::vector<Field> fields;
    for (int row = kBodyStart; row < gridSize.rows; ++row) {
        // The end of the file reads as an empty line, so both end the loop. A line that holds only
        // tabs is not empty and merely yields no fields.
        std::string_view rest = file.ReadLine().value_or("");
        if (rest.empty()) {
            break;
        }
        for (int column = kBodyStart; column < gridSize.columns && !rest.empty(); ++column) {
            // An empty field is skipped but still uses up its column: "5", two tabs and "7" fill
            // the first and the third subject. Lines and fields beyond the grid are ignored.
            if (const std::string_view text = TakeUntil(rest, '\t'); !text.empty()) {
                fields.push_back({{row, column}, std::string(text)});
            }
        }
    }
    return fields;
}

// Needs at least one field. The fields come in row order, so the first one has the earliest period
// and the range from there down covers them all.
void AppendAssignments(ParameterGrid& grid, const std::string& variable, const std::vector<Field>& fields) {
    GridRange affected = grid.Body();
    affected.rows.first = fields.front().place.row;
    if (!grid.AdmitsChange(affected)) {
        return;
    }
    // The background is evaluated once. Each check then works on its own copy, so that no cell's
    // program influences the check of another.
    const CMultiVarTable background = MakeParameterContext(grid.CurrentPlace());
    std::vector<std::pair<GridCell, ProgramText>> programs;
    for (const auto& [place, text] : fields) {
        const std::string& before = grid.BodyCell(place).program.Text();
        // The field goes in as program text. With the program "a = 1;", the variable x and the
        // field 5, the result is "a = 1;" and "x = 5;" on two lines. An empty program gets no
        // leading line break.
        ProgramText program =
            fmt::format("{}{}{} = {};", before, before.empty() ? "" : "\r\n", variable, text);
        if (CMultiVarTable context = background; CheckProgramText(program, context)) {
            programs.emplace_back(place, std::move(program));
        } else {
            ShowMessage(fmt::format("Error in period {}; subject {}", place.row - kBodyStart,
                                    place.column - kBodyStart));
        }
    }
    // The messages above may have taken time, so the range is checked once more. When every field
    // was rejected, the document is not marked as changed.
    if (!programs.empty() && grid.AdmitsChange(affected)) {
        for (auto& [place, program] : programs) {
            grid.ChangeBodyCell(place).program = std::move(program);
        }
        grid.GetDocument().NoteParametersChanged();
    }
}

}  // namespace

void ShowVariable(ParameterGrid& grid, const GridSelection& selection) {
    RenameCells(grid, selection, kVariablePrompt,
                [&](const auto& cell, const auto& variable) { return ValueText(grid, cell, variable); });
}

void AppendVariable(ParameterGrid& grid, const GridSelection& selection) {
    RenameCells(grid, selection, kVariablePrompt, [&](const auto& cell, const auto& variable) {
        return cell.text + ' ' + ValueText(grid, cell, variable);
    });
}

void AppendText(ParameterGrid& grid, const GridSelection& selection) {
    RenameCells(grid, selection,
                "Text to append:", [](const auto& cell, const auto& text) { return cell.text + text; });
}

void ImportVariableTable(ParameterGrid& grid) {
    const std::optional<std::string> variable = AskForString(kVariablePrompt);
    if (!variable) {
        return;
    }
    const std::optional<std::filesystem::path> path =
        AskOpenFileName({.title = "Import Variable Table",
                         .filter = fmt::format("Text files (*.txt);;{}", kAllFilesFilter),
                         .defaultExtension = "txt"});
    if (!path) {
        return;
    }
    std::vector<Field> fields;
    try {
        // If reading throws, even halfway through the file, the assignment does not take place and
        // fields stays empty, so nothing is appended after the message.
        fields = ReadFields(*path, grid.Size());
    } catch (const StreamError&) {
        ShowMessage("Error: Could not open file.");
    }
    if (!fields.empty()) {
        AppendAssignments(grid, *variable, fields);
    }
}

}  // namespace murvel
