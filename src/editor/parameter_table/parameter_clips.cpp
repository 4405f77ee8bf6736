/*
 * Copies parts of the parameter table to the workspace's clipboard and pastes them back, repeated
 * over the target. Whole entries and bare groups are separate clip types, and each paste asks the
 * clipboard for its own type. PasteTarget works out the range to fill from the selection and the
 * clip's size, and ClipFits accepts or refuses it before a cell is touched. ReadGroups and
 * WriteGroups also serve the matching commands, which use them without the clipboard.
 */
#include "editor/parameter_table/parameter_clips.h"

#include <memory>
#include <utility>
#include <variant>

#include "editor/checks/check_walk.h"
#include "editor/documents/workspace.h"

namespace murvel {
namespace {

constexpr int kBodyStart = ParameterGrid::kBodyStart;

// Each entry is either a cell or a period, because a copied range may include the column of
// periods.
struct QIVPTableClip : QIVClip {
    Array2D<std::variant<CPGXSubjectParam, CPGXPeriodParam>> table;
};

struct QIVLong2DArrayClip : QIVClip {
    CLong2DArray table;
};

Clipboard& ClipboardOf(const ParameterGrid& grid) {
    return grid.GetDocument().GetWorkspace().GetClipboard();
}

// Wraps the offset around in both directions: in a table of 2 rows and 3 columns, the offset (3,
// 4) reads the cell (1, 1). The table must not be empty, or the remainder would be by zero.
template <class Cell>
const Cell& TiledCell(const Array2D<Cell>& table, GridExtent offset) {
    return table.GetCell(offset.rows % table.RowCount(), offset.columns % table.ColumnCount());
}

// A firstColumn of 0 keeps the column of periods, kBodyStart drops it. The row of roles is dropped
// in either case. A missing selection gives nothing silently, one that covers only heads gives
// nothing after a message.
std::optional<GridRange> SelectedEntries(const ParameterGrid& grid, const GridSelection& selection,
                                         int firstColumn) {
    const std::optional<GridRange> range = selection.Range(grid.Size());
    return range ? ParameterGrid::WithoutHeads(*range, firstColumn) : std::nullopt;
}

// `grown` has the clip's size in each direction in which the selection is a single line.
bool ClipFits(const GridRange& grown, bool isSingleRow, GridExtent clip, GridExtent gridSize) {
    const bool fitsDown = grown.rows.last < gridSize.rows || Refuse("Clipboard too high");
    const bool fitsAcross = grown.columns.first + clip.columns <= gridSize.columns;
    const auto refuseWidth = [] { return Refuse("Clipboard too broad"); };
    if (isSingleRow && !fitsAcross) {
        return refuseWidth();
    }
    if (!fitsDown) {
        return false;
    }
    // A clip of 2 rows fills 4 selected rows twice, while 3 rows are refused. A selection that was
    // a single row has grown to the clip's height and passes.
    if (grown.rows.Count() % clip.rows != 0) {
        return Refuse("The number of rows of the selection must be a multiple of the number of rows of the "
                      "clipboard.");
    }
    if (grown.columns.Count() % clip.columns != 0) {
        return Refuse("The number of colums of the selection must be a multiple of the number of columns of "
                      "the clipboard.");
    }
    return fitsAcross || refuseWidth();
}

// Where the clip goes. Nothing without a clip or a selection, or after a message.
template <class Clip>
std::optional<GridRange> PasteTarget(const ParameterGrid& grid, const GridSelection& selection,
                                     const Clip* clip, int firstColumn) {
    std::optional<GridRange> target = clip ? SelectedEntries(grid, selection, firstColumn) : std::nullopt;
    if (!target) {
        return std::nullopt;
    }
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): a target exists only for a selection
    const GridRange selected = *selection.Range(grid.Size());
    const GridExtent size{clip->table.RowCount(), clip->table.ColumnCount()};
    const bool isSingleRow = selected.rows.Count() == 1;
    if (isSingleRow) {
        // The last row is inclusive, hence the - 1: from row 3, a clip of 4 rows reaches row 6.
        target->rows.last += size.rows - 1;
    }
    if (selected.columns.Count() == 1) {
        target->columns.last += size.columns - 1;
    }
    return ClipFits(*target, isSingleRow, size, grid.Size()) ? target : std::nullopt;
}

}  // namespace

void CopyEntries(const ParameterGrid& grid, const GridSelection& selection) {
    const std::optional<GridRange> range = SelectedEntries(grid, selection, /*firstColumn=*/0);
    if (!range) {
        return;
    }
    auto clip = std::make_unique<QIVPTableClip>();
    clip->table.SetSize(range->rows.Count(), range->columns.Count());
    ForEachCell(*range, [&](GridCell place, GridExtent offset) {
        auto& entry = clip->table.GetCell(offset.rows, offset.columns);
        // The row of roles has been cut off, so whatever is not a period here is a cell of the
        // body.
        if (const auto* period = dynamic_cast<const CPGXPeriodParam*>(grid.GetCell(place))) {
            entry = *period;
        } else {
            entry = grid.BodyCell(place);
        }
    });
    ClipboardOf(grid).Set(std::move(clip));
}

void CopyGroups(const ParameterGrid& grid, const GridSelection& selection) {
    if (const std::optional<GridRange> region = SelectedEntries(grid, selection, kBodyStart)) {
        auto clip = std::make_unique<QIVLong2DArrayClip>();
        clip->table = ReadGroups(grid, *region);
        ClipboardOf(grid).Set(std::move(clip));
    }
}

// Pastes an entry only where its kind belongs, periods into the column of periods and cells into
// the body, and passes over the other places. The returned range includes those places too.
std::optional<GridRange> PasteEntries(ParameterGrid& grid, const GridSelection& selection) {
    const auto* clip = ClipboardOf(grid).Get<QIVPTableClip>();
    const std::optional<GridRange> target = PasteTarget(grid, selection, clip, /*firstColumn=*/0);
    if (!target || !grid.AdmitsChange(*target)) {
        return std::nullopt;
    }
    bool changed = false;
    ForEachCell(*target, [&](GridCell place, GridExtent offset) {
        const auto& entry = TiledCell(clip->table, offset);
        const bool isInBody = place.column >= kBodyStart;
        if (const auto* period = std::get_if<CPGXPeriodParam>(&entry); period && !isInBody) {
            CopyPeriodKeepingLabel(*period, grid.PeriodOfRow(place.row));
            changed = true;
        } else if (const auto* source = std::get_if<CPGXSubjectParam>(&entry); source && isInBody) {
            CPGXSubjectParam& cell = grid.ChangeBodyCell(place);
            // The members are assigned one by one so that the place keeps its group. Assigning the
            // whole cell would overwrite it.
            cell.text = source->text;
            cell.program = source->program;
            changed = true;
        }
    });
    // If no entry matched its place, the table is as before and the document need not hear of it.
    if (changed) {
        grid.GetDocument().NoteParametersChanged();
    }
    return target;
}

std::optional<GridRange> PasteGroups(ParameterGrid& grid, const GridSelection& selection) {
    const auto* clip = ClipboardOf(grid).Get<QIVLong2DArrayClip>();
    const std::optional<GridRange> target = PasteTarget(grid, selection, clip, kBodyStart);
    // A target exists only when there is a clip, so the test must stay in front of the access to
    // clip->table.
    return target && WriteGroups(grid, *target, clip->table) ? target : std::nullopt;
}

// The region must lie in the body, since BodyCell subtracts the heads without checking. The
// table's cell (0, 0) is the region's first cell.
CLong2DArray ReadGroups(const ParameterGrid& grid, const GridRange& region) {
    CLong2DArray groups(region.rows.Count(), region.columns.Count());
    ForEachCell(region, [&](GridCell place, GridExtent offset) {
        groups.SetCell(offset.rows, offset.columns, grid.BodyCell(place).group);
    });
    return groups;
}

bool WriteGroups(ParameterGrid& grid, const GridRange& region, const CLong2DArray& groups) {
    // The region is checked as a whole before the loop, so either all its cells are written or
    // none.
    if (!grid.AdmitsChange(region)) {
        return false;
    }
    ForEachCell(region, [&](GridCell place, GridExtent offset) {
        // A matching has the region's size and is copied one to one, while a smaller clip is
        // repeated.
        grid.ChangeBodyCell(place).group = TiledCell(groups, offset);
    });
    grid.GetDocument().NoteParametersChanged();
    return true;
}

}  // namespace murvel
