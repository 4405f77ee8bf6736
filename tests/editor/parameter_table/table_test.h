// A parameter table of four subjects in two groups over four periods, whose cells are named like "b3" after
// their period and subject.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "editor/parameter_table/parameter_grid.h"
#include "tests/editor/support/test_workspace.h"

namespace murvel::test {

// Shared by the tests that change a running treatment. They compare the whole message.
inline constexpr char kPastPeriods[] =
    "When a treatment is running parameter of past periods cannot be changed.";

// Both corners belong to the block. Row 0 and column 0 are the heads of the table.
inline GridSelection Block(GridCell from, GridCell to) {
    GridSelection selection;
    selection.Set(from);
    selection.Extend(to);
    return selection;
}

inline GridSelection Cell(GridCell place) {
    return Block(place, place);
}

// The margin in place of a column makes the selection stand for whole rows, heads included.
inline GridSelection WholeRows(int first, int last) {
    return Block({first, kGridMargin}, {last, kGridMargin});
}

inline GridSelection WholeColumns(int first, int last) {
    return Block({kGridMargin, first}, {kGridMargin, last});
}

// The document is declared before the grid that is built on it, and both are ready when the
// constructor names the cells. Keep this order.
class TableTest : public testing::Test, public TestWorkspace {
protected:
    TableTest() {
        ForEachCell(grid.Body(), [this](GridCell place, GridExtent offset) {
            // Offsets count from zero and columns from one, so row 2, column 3 becomes b3. The
            // cast turns the sum back into a character, as an int cannot be added to a string.
            grid.ChangeBodyCell(place).text =
                static_cast<char>('a' + offset.rows) + std::to_string(place.column);
        });
    }

    // The body, with "|" between its rows.
    std::string Describe(const std::function<std::string(const CPGXSubjectParam&)>& describe) const {
        std::string text;
        ForEachCell(grid.Body(), [&](GridCell place, GridExtent offset) {
            // A blank goes before every column but the first, a bar before every row but the
            // first, and nothing before the very first cell.
            text += offset.columns > 0 ? " " : offset.rows > 0 ? "|" : "";
            text += describe(grid.BodyCell(place));
        });
        return text;
    }
    std::string Names() const {
        return Describe([](const auto& cell) { return cell.text; });
    }
    std::string Groups() const {
        return Describe([](const auto& cell) { return std::to_string(cell.group); });
    }

    // Connects as many subjects as the treatment has before it starts. Period 1 is running
    // afterwards.
    void StartRun() {
        Connect(4);
        document->Start();
        Settle();
    }
    // The only stage ends once everybody has submitted, so the next period begins. After the last
    // one the run is over.
    void PlayPeriod() {
        for (ScriptedSubject& subject : subjects) {
            subject.Submit();
        }
        Settle();
    }

    std::shared_ptr<CPGXServerDoc> document = OpenTreatment(R"(treatment "" {
        background {
            numsubjects = 4; numgroups = 2; numpracticeperiods = 0; numactualperiods = 4;
            program { table = globals; do {Pie = 10;} }
        }
        stage "Go" { screen action { standardbox "Form" { button "OK" {} } } }
    })");
    ParameterGrid grid{document};
};

}  // namespace murvel::test
