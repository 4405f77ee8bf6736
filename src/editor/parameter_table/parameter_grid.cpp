/*
 * Presents the parameter table as a grid with a row of roles on top and a column of periods at the
 * left, and carries out the edits made there. The grid's places count these heads, so each access
 * to the table subtracts kBodyStart. An edit first passes AdmitsChange or one of its relatives,
 * which protect the periods a running treatment has reached, then alters the table and finally
 * notifies the document. InsertCells and RemoveCells also call back with the affected lines, so
 * that the caller can follow.
 */
#include "editor/parameter_table/parameter_grid.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "editor/checks/check_walk.h"
#include "editor/documents/workspace.h"
#include "foundation/app/dialogs.h"
#include "server/session.h"

namespace murvel {
namespace {

constexpr int kBodyStart = ParameterGrid::kBodyStart;
constexpr int kRolesRow = 0;
constexpr int kPeriodsColumn = 0;

GridRange RangeOf(GridCell place) {
    return {{place.row, place.row}, {place.column, place.column}};
}

bool IsInBody(GridCell place) {
    return place.row >= kBodyStart && place.column >= kBodyStart;
}

// A period moves only to another period's row. The target column does not matter, as MoveCells
// then writes to the period of that row. Cells move only within the body, and roles do not move at
// all.
bool HasEffect(const CellMove& move) {
    const bool movesPeriod = move.from.column == kPeriodsColumn && move.from.row != kRolesRow &&
                             move.to.row != kRolesRow && move.to.row != move.from.row;
    return movesPeriod || (IsInBody(move.from) && IsInBody(move.to));
}

// Nothing without a selection, or after one of the two messages.
std::optional<GridLines> SelectedLines(const GridSelection& selection, GridExtent size,
                                       std::string_view notEverything, std::string_view notParts) {
    const std::optional<GridRange> range = selection.Range(size);
    if (!range) {
        return std::nullopt;
    }
    // The two are equal when everything is selected, or when neither whole rows nor whole columns
    // are. Neither case tells which kind of line is meant.
    if (selection.HasWholeRows() == selection.HasWholeColumns()) {
        ShowMessage(selection.IsEverything() ? notEverything : notParts);
        return std::nullopt;
    }
    const LineSpan lines = selection.HasWholeRows() ? range->rows : range->columns;
    return GridLines{selection.HasWholeRows(), lines.first, lines.Count()};
}

}  // namespace

// Counts the heads as well, so the valid rows run from 0 to rows - 1.
GridExtent ParameterGrid::Size() const {
    return {Table().GetNumPeriods() + kBodyStart, Table().GetNumSubjects() + kBodyStart};
}

GridRange ParameterGrid::Body() const {
    return {{kBodyStart, Size().rows - 1}, {kBodyStart, Size().columns - 1}};
}

// Null means that there is no entry: the place is outside the grid or is the empty corner where
// the heads meet. The bounds are tested before any index is used, so callers can ask about any
// place.
const CParam* ParameterGrid::GetCell(GridCell place) const {
    if (!RangeOf(place).LiesWithin(Size()) || place == GridCell{kRolesRow, kPeriodsColumn}) {
        return nullptr;
    }
    if (place.row == kRolesRow) {
        return &Table().GetRole(place.column - kBodyStart);
    }
    if (place.column == kPeriodsColumn) {
        return &Table().GetPeriodRow(place.row - kBodyStart);
    }
    return &BodyCell(place);
}

// The place must lie in the body, as no check is made here. Use GetCell for a place that may be a
// head.
const CPGXSubjectParam& ParameterGrid::BodyCell(GridCell place) const {
    // as_const selects the overload for reading. ChangeBodyCell uses the other one.
    return std::as_const(Table()).GetCell(place.row - kBodyStart, place.column - kBodyStart);
}

CPGXSubjectParam& ParameterGrid::ChangeBodyCell(GridCell place) {
    return Table().GetCell(place.row - kBodyStart, place.column - kBodyStart);
}

CPGXPeriodParam& ParameterGrid::PeriodOfRow(int row) {
    return Table().GetPeriodRow(row - kBodyStart);
}

// The views are synced before the background is read, so the order matters. The result points to a
// member of this grid and must not outlive it.
ParameterPlace ParameterGrid::CurrentPlace() {
    m_document->SyncViews();
    return {Table().GetBackground(), m_document->GetWorkspace().GetSession().Programs(), &m_tableSource};
}

std::optional<GridRange> ParameterGrid::Region(const GridSelection& selection) const {
    // Without a selection this is the whole body. A selection that lies entirely in the heads
    // gives a message and nothing.
    return WithoutHeads(selection.Range(Size()).value_or(Body()), kBodyStart);
}

// Moves the start of the range past the heads. If the selection was only in the row of roles, its
// first row now lies behind its last one, no rows are left, and the message speaks of roles. If no
// columns are left, it speaks of periods.
std::optional<GridRange> ParameterGrid::WithoutHeads(GridRange range, int firstColumn) {
    range.rows.first = std::max(range.rows.first, kBodyStart);
    range.columns.first = std::max(range.columns.first, firstColumn);
    if (range.rows.Count() > 0 && range.columns.Count() > 0) {
        return range;
    }
    ShowMessage(fmt::format(
        "You selected only {} parameters.\nPlease select either nothing or a range of specific parameters.",
        range.columns.Count() > 0 ? "role" : "period"));
    return std::nullopt;
}

bool ParameterGrid::AdmitsChange(const GridRange& range) const {
    // Rows are periods in order, so if the first row may change, so may the later ones. A range
    // that no longer fits the grid fails without a message.
    return range.LiesWithin(Size()) && AdmitsChangeOfRow(range.rows.first);
}

bool ParameterGrid::AdmitsChangeOfRow(int row) const {
    const int runningPeriod = m_document->GetWorkspace().GetSession().State().GetCurrentPeriod();
    // Roles apply to no single period, so their row never counts as still to come and is locked
    // during a treatment.
    const bool isToCome = row != kRolesRow && row - kBodyStart > runningPeriod;
    return !m_document->IsRunning() || isToCome ||
           Refuse("When a treatment is running parameter of past periods cannot be changed.");
}

// The dialog works on a copy, so Cancel leaves the table alone. The entry is passed as a function,
// not as a reference, because the table may change while the dialog is open. It is looked up again
// only after AdmitsChange has confirmed that the place still exists.
template <class Entry, class Find, class Dialog>
void ParameterGrid::EditCopy(GridCell place, Entry copy, Find find, const Dialog& dialog) {
    if (dialog(copy, CurrentPlace()) && AdmitsChange(RangeOf(place))) {
        find() = std::move(copy);
        m_document->NoteParametersChanged();
    }
}

void ParameterGrid::EditEntry(GridCell place, const EntryDialogs& dialogs) {
    if (GetCell(place) == nullptr || !AdmitsChange(RangeOf(place))) {
        return;
    }
    const auto role = [&]() -> CPGXRole& { return Table().GetRole(place.column - kBodyStart); };
    const auto period = [&]() -> CPGXPeriodParam& { return PeriodOfRow(place.row); };
    const auto cell = [&]() -> CPGXSubjectParam& { return ChangeBodyCell(place); };
    // The dialog for a cell also gets the period and the role that the cell belongs to, while only
    // the cell's copy is stored afterwards.
    const auto editCell = [&](CPGXSubjectParam& copy, const ParameterPlace& context) {
        return dialogs.editCell(copy, period(), role(), context);
    };
    if (place.row == kRolesRow) {
        EditCopy(place, role(), role, dialogs.editRole);
    } else if (place.column == kPeriodsColumn) {
        EditCopy(place, period(), period, dialogs.editPeriod);
    } else {
        EditCopy(place, BodyCell(place), cell, editCell);
    }
}

// Whole rows or columns and a missing selection are let through, since MoveCells filters out moves
// without effect. A block must start in the body both before and after the shift. Its first cell
// has the lowest row and column, so the others need no test.
bool ParameterGrid::CanDrop(const GridSelection& selection, GridExtent shift) const {
    const std::optional<GridRange> block = selection.Range(Size());
    if (!block || selection.HasWholeRows() || selection.HasWholeColumns()) {
        return true;
    }
    const auto startsInBody = [](const GridRange& range) {
        return IsInBody({range.rows.first, range.columns.first});
    };
    return startsInBody(*block) && startsInBody(block->Shifted(shift));
}

void ParameterGrid::MoveCells(std::span<const CellMove> moves) {
    std::vector<CellMove> effective;
    std::ranges::copy_if(moves, std::back_inserter(effective), [this](const CellMove& move) {
        // Moves that start or end outside the grid are dropped one by one, so a block dropped
        // across the edge still moves the part that fits.
        return GetCell(move.from) != nullptr && GetCell(move.to) != nullptr && HasEffect(move);
    });
    const auto targetRow = [](const CellMove& move) { return move.to.row; };
    // The minimum of an empty list is undefined, so emptiness is tested first. Only target rows
    // are checked, because sources are merely read, and the topmost target is the earliest period.
    if (effective.empty() || !AdmitsChangeOfRow(std::ranges::min(effective, {}, targetRow).to.row)) {
        return;
    }
    // The moves are carried out in the order given and read the live table. When sources and
    // targets overlap, that order decides what is copied.
    for (const auto& [from, to] : effective) {
        if (IsInBody(from)) {
            // Copies the whole cell, including its group, unlike PasteEntries.
            ChangeBodyCell(to) = BodyCell(from);
        } else {
            CopyPeriodKeepingLabel(PeriodOfRow(from.row), PeriodOfRow(to.row));
        }
    }
    m_document->NoteParametersChanged();
}

bool ParameterGrid::AdmitsResizing(const GridLines& lines, bool changesPracticePeriods) const {
    // New columns alter the number of subjects, which affects all periods, so the document decides
    // and not a row.
    if (!lines.areRows) {
        return m_document->AdmitsNewCounts();
    }
    // Practice periods are numbered back from the last, so another count would renumber those that have
    // begun.
    return AdmitsChangeOfRow(changesPracticePeriods ? kBodyStart : lines.start);
}

void ParameterGrid::InsertCells(const GridSelection& selection, const FollowLines& follow) {
    std::optional<GridLines> lines =
        SelectedLines(selection, Size(), "Only single rows and columns can be inserted.",
                      "Only whole rows and columns can be inserted.");
    if (!lines) {
        return;
    }
    // The new lines go behind the selected ones, as many as are selected: with rows 3 and 4
    // selected, the new rows are 5 and 6. With the row of roles selected, the new period becomes
    // the first.
    lines->start += lines->count;
    const int at = lines->start - kBodyStart;
    const int practicePeriods = Table().GetNumPracticePeriods();
    // Inserting directly behind the last practice period still counts as changing them: with 2
    // practice periods, that holds for at = 0, 1 and 2.
    if (!AdmitsResizing(*lines, practicePeriods > 0 && at <= practicePeriods)) {
        return;
    }
    // The product is formed in 64 bits, so it cannot overflow before it is compared with the
    // limit.
    const std::int64_t periods = Table().GetNumPeriods() + (lines->areRows ? lines->count : 0);
    const std::int64_t subjects = Table().GetNumSubjects() + (lines->areRows ? 0 : lines->count);
    if (periods * subjects > CGameParam::kMaxCells) {
        ShowMessage(kTableTooLargeMessage);
        return;
    }
    if (lines->areRows) {
        Table().InsertPeriods(at, lines->count);
    } else {
        Table().InsertSubjects(at, lines->count);
    }
    // Called once the table has its new size, with the inserted lines in grid coordinates.
    follow(*lines);
    m_document->NoteParametersChanged();
}

void ParameterGrid::RemoveCells(const GridSelection& selection, const FollowLines& follow) {
    std::optional<GridLines> lines =
        SelectedLines(selection, Size(), "Only single rows and columns can be deleted.",
                      "It is not possible to delete parts of rows or columns.");
    // The head line itself cannot be deleted, so it is taken out of the span: 3 rows from row 0
    // become 2 rows from kBodyStart. If only the head was selected, the count drops to 0 and
    // nothing happens.
    if (lines && lines->start < kBodyStart) {
        lines = {lines->areRows, kBodyStart, lines->count - 1};
    }
    if (!lines || lines->count == 0) {
        return;
    }
    // At least one period and one subject must remain. The test comes after the head was taken
    // out, so the count holds only real periods or subjects.
    if (lines->count >= (lines->areRows ? Table().GetNumPeriods() : Table().GetNumSubjects())) {
        ShowMessage(lines->areRows ? "It is not possible to delete ALL rows."
                                   : "It is not possible to delete ALL subjects.");
        return;
    }
    const int at = lines->start - kBodyStart;
    // Here the comparison is strict, unlike for insertion: with 2 practice periods, these have the
    // indices 0 and 1, and deleting from index 2 on leaves them alone.
    if (!AdmitsResizing(*lines, at < Table().GetNumPracticePeriods())) {
        return;
    }
    if (lines->areRows) {
        Table().DeletePeriods(at, lines->count);
    } else {
        Table().DeleteSubjects(at, lines->count);
    }
    follow(*lines);
    m_document->NoteParametersChanged();
}

// Copies member by member, since assigning the whole period would also replace the label. Both
// pasting and dragging of periods rely on this.
void CopyPeriodKeepingLabel(const CPGXPeriodParam& source, CPGXPeriodParam& target) {
    target.prompt = source.prompt;
    target.program = source.program;
}

}  // namespace murvel
