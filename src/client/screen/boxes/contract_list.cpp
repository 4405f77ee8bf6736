/*
 * Shows the records that a box's cursor selects as rows of a list, and keeps the subject's choice
 * when those rows change. Create must come first, since the other methods reach the control
 * through the id it stores. Rows and cursor must stay in step, because a row number is turned into
 * a record, and back, through the cursor.
 */
#include "client/screen/boxes/contract_list.h"

#include <algorithm>
#include <utility>

#include "client/screen/boxes/box_builder.h"
#include "client/screen/boxes/selection_rows.h"
#include "foundation/text/numbers.h"

namespace murvel {

ContractList::ContractList(const QIVShowContractWindow& box, ControlList& controls,
                           ReadingDirection direction)
    : m_box(box), m_controls(controls), m_columns(box.items, direction), m_cursor(box.MakeCursor()) {}

void ContractList::Create(BoxBuilder& builder, Rect rect) {
    Control table = m_columns.MakeControl(builder, rect);
    // One button that needs a record is enough to make the rows selectable. Without buttons all_of
    // is true, so they are not.
    table.list.selectable = !std::ranges::all_of(m_box.buttons, &QIVContractButton::noRecordMadeOrSelected);
    m_list = builder.Add(std::move(table));
}

std::optional<int> ContractList::GetSelectedRecord() const {
    const int record = m_cursor.GetSelectedRecord(m_controls[m_list].list.selectedRow);
    return record >= 0 ? std::optional(record) : std::nullopt;
}

void ContractList::Update(CMultiVarTable& tables, int subject) {
    // A selected row other than the automatic one is the subject's choice. Its record is looked up
    // before the refresh, while row numbers still match the old selection.
    const bool subjectChose = m_controls[m_list].list.selectedRow != m_autoSelectedRow;
    const std::optional<int> chosenRecord = subjectChose ? GetSelectedRecord() : std::nullopt;
    const CursorSelection recordsBefore = m_cursor.GetSelection();

    m_cursor.Refresh(tables);
    // Rows can look the same and yet stand for other records, so the selection is compared as
    // well.
    if (!m_controls.SetRows(m_list, MakeRows(tables, subject)) && m_cursor.GetSelection() == recordsBefore) {
        return;
    }

    const bool selectsBest = m_box.selectBest && m_box.scrollAtStart && !m_box.scrollAtEnd;
    m_autoSelectedRow = selectsBest ? FindBestRow() : kNoRow;
    const int chosenRow = chosenRecord ? m_cursor.GetPosition(*chosenRecord) : kNoRow;
    // The best row goes before the subject's choice. Otherwise the choice follows its record: if a
    // record is inserted above row 2, row 3 is selected.
    m_controls.SetSelectedRow(m_list, m_autoSelectedRow != kNoRow ? m_autoSelectedRow : chosenRow);
    if (m_box.scrollAtEnd || m_box.scrollAtStart) {
        m_controls.ScrollTo(m_list, m_box.scrollAtEnd ? kLastRow : 0);
    }
}

ListRows ContractList::MakeRows(CMultiVarTable& tables, int subject) {
    const CVarName owner(m_box.ownerVariable);
    return MakeSelectionRows(tables, m_box.table, m_cursor.GetSelection(), [&] {
        ListRow row = m_columns.MakeRow(tables);
        // Owners are counted from 1 and subjects from 0, so subject 4 owns the records that hold
        // 5.
        if (const ValueView cell = tables.PeekCell(owner); cell && ToInteger(cell.number) == subject + 1) {
            row.textColor = kOwnEntryColor;
        }
        return row;
    });
}

// The first that is not the subject's own.
int ContractList::FindBestRow() const {
    int row = 0;
    for (const ListRows::Run& run : m_controls[m_list].list.rows.Runs()) {
        // MakeRows marks own records by this colour. Equal rows form runs that are skipped whole:
        // own runs of 2 and 3 rows lead to row 5.
        if (run.row.textColor != kOwnEntryColor) {
            return row;
        }
        row += run.count;
    }
    return kNoRow;
}

void ContractList::Reset() {
    m_controls.SetSelectedRow(m_list, kNoRow);
    for (QIVInfoItemInfo& entry : m_entries) {
        entry.ResetForNextSelection();
    }
}

}  // namespace murvel
