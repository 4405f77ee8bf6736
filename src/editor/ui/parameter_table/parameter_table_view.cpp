/*
 * Connects the general table view with a treatment's parameters. The base class handles display
 * and selection, the ParameterGrid reads and changes the document, and the commands pass the
 * current selection to it. The document reports changes through OnParametersChanged, which adapts
 * the size of the table. Row heights and column widths are loaded once in the constructor and from
 * then on written back by StoreLayout.
 */
#include "editor/ui/parameter_table/parameter_table_view.h"

#include <algorithm>

#include <QHeaderView>
#include <QPainter>

#include "editor/parameter_table/cell_commands.h"
#include "editor/parameter_table/parameter_clips.h"
#include "editor/ui/dialogs/parameter_dialogs.h"
#include "editor/ui/document_commands.h"
#include "editor/ui/parameter_table/matching_menu.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

constexpr QSize kCellSize{90, 30};
constexpr QSize kGroupBoxSize{15, 13};
constexpr int kGroupPadding = 2;
constexpr int kNameIndent = 12;

void DrawName(QPainter& painter, const QRect& rect, const QString& name) {
    const QString shown = painter.fontMetrics().elidedText(name, Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

// The box grows for a number that would not fit. Returns by how much.
int DrawGroup(QPainter& painter, QPoint corner, int group) {
    const QString number = QString::number(group);
    // A number 18 pixels wide needs 18 + 2 * 2 = 22, so the box becomes 22 wide and the result is
    // 7. One of 9 pixels needs 13, which fits into 15, and the result is 0. The height of 0 leaves
    // the box at its usual height.
    const int needed = painter.fontMetrics().horizontalAdvance(number) + 2 * kGroupPadding;
    const QRect box(corner, kGroupBoxSize.expandedTo({needed, 0}));
    // A one-pixel outline is drawn one pixel beyond the right and bottom of the rectangle, so it
    // is reduced to stay inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, number);
    return box.width() - kGroupBoxSize.width();
}

}  // namespace

CPGXTableView::CPGXTableView(const std::shared_ptr<CPGXServerDoc>& document, QWidget* parent)
    : CTableView(kCellSize, parent), m_grid(document) {
    AddEditCommands();
    // Comes before the table gets its size, because OnSelectionChanged uses the action that is
    // made here.
    AddTreatmentCommands(document);
    SetGridSize(m_grid.Size());
    SetRowHeights(document->RowHeights());
    SetColumnWidths(document->ColumnWidths());
    // Connected only after both sizes are set. Otherwise restoring the row heights could trigger
    // StoreLayout, which would overwrite the stored column widths with the defaults.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        connect(header, &QHeaderView::sectionResized, this, &CPGXTableView::StoreLayout);
    }
    document->AddObserver(*this);
}

CPGXTableView::~CPGXTableView() {
    m_grid.GetDocument().RemoveObserver(*this);
    // The headers live until the base class is destroyed, when the grid is already gone. A late
    // resize signal must not reach StoreLayout then.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        disconnect(header, &QHeaderView::sectionResized, this, &CPGXTableView::StoreLayout);
    }
}

void CPGXTableView::AddEditCommands() {
    m_commands.copy =
        NewCommand(*this, "&Copy", {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert},
                   "Copies the selection to the clipboard", [this] { CopyEntries(m_grid, Selection()); });
    m_commands.paste = NewCommand(*this, "&Paste", {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert},
                                  "Fills the selection from the clipboard and keeps its groups",
                                  [this] { SelectPasted(PasteEntries(m_grid, Selection())); });
    // Copy and paste are the same actions as in the fields above, listed again for their place in
    // the menu.
    m_commands.edit = {
        m_commands.copy,
        m_commands.paste,
        NewSeparator(*this),
        NewCommand(*this, "Copy Groups", {Qt::CTRL | Qt::SHIFT | Qt::Key_C},
                   "Copies the groups of the selection to the clipboard",
                   [this] { CopyGroups(m_grid, Selection()); }),
        NewCommand(*this, "Paste Groups", {Qt::CTRL | Qt::SHIFT | Qt::Key_V},
                   "Gives the selection the groups on the clipboard",
                   [this] { SelectPasted(PasteGroups(m_grid, Selection())); }),
        NewSeparator(*this),
        NewCommand(*this, "Insert Cells", {}, "Inserts copies of the selected periods or subjects",
                   [this] { InsertCells(); }),
        NewCommand(*this, "Remove Cells", {}, "Removes the selected periods or subjects",
                   [this] { RemoveCells(); }),
    };
}

void CPGXTableView::AddTreatmentCommands(const std::shared_ptr<CPGXServerDoc>& document) {
    m_info = NewCommand(*this, "Info...", {Qt::CTRL | Qt::Key_I, Qt::Key_Return, Qt::Key_Enter},
                        "Edits the selected entry", [this] {
                            // The selection is looked up again when the command runs, and nothing
                            // happens without a single entry.
                            if (const std::optional<GridCell> entry = SelectedEntry()) {
                                OpenCellDialog(*entry);
                            }
                        });
    m_commands.exports = {NewExportCommand(*this, *document)};
    // The matching menu keeps the address of the view's selection, which lives as long as the view
    // itself.
    m_commands.document = {
        m_info,
        NewSeparator(*this),
        NewCommand(*this, "Show Variable...", {}, "Names the cells after the value of a variable",
                   [this] { ShowVariable(m_grid, Selection()); }),
        NewCommand(*this, "Append Variable...", {}, "Appends the value of a variable to the cells' names",
                   [this] { AppendVariable(m_grid, Selection()); }),
        NewCommand(*this, "Append Text...", {}, "Appends a text to the cells' names",
                   [this] { AppendText(m_grid, Selection()); }),
        NewCommand(*this, "Import Variable Table...", {},
                   "Reads a variable's value for each cell from a file",
                   [this] { ImportVariableTable(m_grid); }),
        NewSeparator(*this),
        NewCommand(*this, "Stage Tree", {}, "Opens the stage tree",
                   [this] { m_grid.GetDocument().OnStageTree(); }),
        NewCheckCommand(*this, *document),
        NewMatchingMenu(*this, document, &Selection()),
        NewUtilitiesMenu(*this, *document),
    };
}

QString CPGXTableView::CellText(GridCell cell) const {
    const CParam* entry = m_grid.GetCell(cell);
    return entry != nullptr ? ToQString(entry->text) : QString();
}

// Only subject entries have a group box. For a cell without an entry the cast gives null, and an
// empty name is drawn. If the box has grown by 7, the name gets the space right of 12 + 7 = 19
// pixels.
void CPGXTableView::DrawCell(QPainter& painter, const QRect& rect, GridCell cell) const {
    int indent = 0;
    if (const auto* entry = dynamic_cast<const CSubjectParam*>(m_grid.GetCell(cell))) {
        indent = kNameIndent + DrawGroup(painter, rect.topLeft(), entry->group);
    }
    DrawName(painter, rect.adjusted(indent, 0, 0, 0), CellText(cell));
}

bool CPGXTableView::IsHeading(GridCell cell) const {
    // The smaller of the two decides, so a cell is a heading if its row or its column lies before
    // the body.
    return std::min(cell.row, cell.column) < ParameterGrid::kBodyStart;
}

void CPGXTableView::OnCellDoubleClick(GridCell cell) {
    OpenCellDialog(cell);
}

bool CPGXTableView::CanDropSelection(GridExtent shift) const {
    // The grid is asked only about moves that the base class allows.
    return CTableView::CanDropSelection(shift) && m_grid.CanDrop(Selection(), shift);
}

void CPGXTableView::OnCellsMoved(std::span<const CellMove> moves) {
    m_grid.MoveCells(moves);
}

void CPGXTableView::OnSelectionChanged() {
    m_info->setEnabled(SelectedEntry().has_value());
}

void CPGXTableView::OnParametersChanged() {
    SetGridSize(m_grid.Size());
    // A new number of lines changes the lists of sizes too, so they are stored again for the
    // document to match the table.
    StoreLayout();
}

// Gives a cell only if the selection is exactly one cell and that cell has an entry. The Info
// command is enabled by the same test.
std::optional<GridCell> CPGXTableView::SelectedEntry() const {
    const std::optional<GridRange> range = GetSelectionRect();
    if (!range || range->rows.Count() != 1 || range->columns.Count() != 1) {
        return std::nullopt;
    }
    const GridCell cell{range->rows.first, range->columns.first};
    return m_grid.GetCell(cell) != nullptr ? std::optional(cell) : std::nullopt;
}

void CPGXTableView::OpenCellDialog(GridCell cell) {
    // The three dialogs go to the grid as plain functions, which lets it open one without
    // depending on the view.
    m_grid.EditEntry(cell, {EditPeriod, EditRole, EditCell});
}

// Keeps the selection if it already contains the last pasted cell, and otherwise selects what was
// pasted. Pasting two rows by three columns at a single selected cell (4, 5) ends at (5, 7), which
// lies outside, so the selection grows to that block. Without a pasted range nothing changes.
void CPGXTableView::SelectPasted(const std::optional<GridRange>& pasted) {
    if (pasted && !Selection().Contains({pasted->rows.last, pasted->columns.last})) {
        SetSelection({pasted->rows.first, pasted->columns.first});
        ExtendSelection({pasted->rows.last, pasted->columns.last});
    }
}

void CPGXTableView::InsertCells() {
    // The grid tells which lines it has added, and the view inserts its own at the same place.
    // SetGridSize could not do this, as a total does not say where the new lines are.
    m_grid.InsertCells(Selection(), [this](const GridLines& lines) {
        lines.areRows ? InsertRows(lines.start, lines.count) : InsertColumns(lines.start, lines.count);
    });
}

void CPGXTableView::RemoveCells() {
    // The counterpart of InsertCells: the view drops just the lines that the grid names.
    m_grid.RemoveCells(Selection(), [this](const GridLines& lines) {
        lines.areRows ? DeleteRows(lines.start, lines.count) : DeleteColumns(lines.start, lines.count);
    });
}

void CPGXTableView::StoreLayout() {
    // Both lists are replaced as a whole, whichever header was resized.
    m_grid.GetDocument().RowHeights() = GetRowHeights();
    m_grid.GetDocument().ColumnWidths() = GetColumnWidths();
}

}  // namespace murvel
