// A treatment's parameter table as its window lays it out: the roles in row 0, the periods in column 0, and
// the subjects' cells in the body. While the treatment runs, only the periods to come may change. Every
// refusal shows its message, and every change marks the document.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "editor/documents/treatment_document.h"
#include "editor/edits/parameter_edits.h"
#include "server/grid/grid_selection.h"
#include "server/run/server_program_host.h"

namespace murvel {

// The dialogs of the three kinds of entry. Each says whether it was confirmed.
struct EntryDialogs {
    std::function<bool(CPGXPeriodParam&, const ParameterPlace&)> editPeriod;
    std::function<bool(CPGXRole&, const ParameterPlace&)> editRole;
    std::function<bool(CPGXSubjectParam&, const CPGXPeriodParam&, const CPGXRole&, const ParameterPlace&)>
        editCell;
};

// Whole rows or whole columns.
struct GridLines {
    bool areRows = true;
    int start = 0;
    int count = 0;
};

class ParameterGrid {
public:
    // The first row and the first column of the body.
    static constexpr int kBodyStart = 1;

    // Lets the window follow an insertion or a removal, before the document's observers hear of it.
    using FollowLines = std::function<void(const GridLines&)>;

    explicit ParameterGrid(std::shared_ptr<CPGXServerDoc> document) : m_document(std::move(document)) {}

    CPGXServerDoc& GetDocument() const { return *m_document; }
    GridExtent Size() const;
    GridRange Body() const;

    // Null in the corner and outside the table.
    const CParam* GetCell(GridCell place) const;
    // For reading and for changing an entry of the body. Only the second gives an untouched cell memory.
    const CPGXSubjectParam& BodyCell(GridCell place) const;
    CPGXSubjectParam& ChangeBodyCell(GridCell place);
    CPGXPeriodParam& PeriodOfRow(int row);

    // What programs are checked against and tried in, with the tree's current background.
    ParameterPlace CurrentPlace();

    // The part of the body that is selected, or all of it without a selection. Refuses heads alone.
    std::optional<GridRange> Region(const GridSelection& selection) const;
    // The part of a range below the roles and from that column on. Refuses a range that has none.
    static std::optional<GridRange> WithoutHeads(GridRange range, int firstColumn);

    // Whether these entries exist and may change now. The treatment goes on under every dialog, so ask again
    // after one.
    bool AdmitsChange(const GridRange& range) const;

    void EditEntry(GridCell place, const EntryDialogs& dialogs);

    // A block of cells can be dragged only within the body.
    bool CanDrop(const GridSelection& selection, GridExtent shift) const;
    // Copies cells with their groups, and periods without their labels. Does all of the moves or none.
    void MoveCells(std::span<const CellMove> moves);

    // The new lines lie behind the selected ones. The window fills them, through MoveCells.
    void InsertCells(const GridSelection& selection, const FollowLines& follow);
    void RemoveCells(const GridSelection& selection, const FollowLines& follow);

private:
    CPGXGameParam& Table() const { return m_document->GetTreatment(); }
    bool AdmitsChangeOfRow(int row) const;
    bool AdmitsResizing(const GridLines& lines, bool changesPracticePeriods) const;
    template <class Entry, class Find, class Dialog>
    void EditCopy(GridCell place, Entry copy, Find find, const Dialog& dialog);

    std::shared_ptr<CPGXServerDoc> m_document;
    ServerProgramHost m_tableSource;
};

// Calls `visit` with each place, top to bottom and left to right, and with its offset from the first.
template <class Visit>
void ForEachCell(const GridRange& range, Visit visit) {
    for (int row = range.rows.first; row <= range.rows.last; ++row) {
        for (int column = range.columns.first; column <= range.columns.last; ++column) {
            visit(GridCell{row, column}, GridExtent{row - range.rows.first, column - range.columns.first});
        }
    }
}

// Gives a period another's prompt and program.
void CopyPeriodKeepingLabel(const CPGXPeriodParam& source, CPGXPeriodParam& target);

}  // namespace murvel
