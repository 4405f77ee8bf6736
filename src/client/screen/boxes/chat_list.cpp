/*
 * Refreshes the cursor first, because the rows are built from its selection, then replaces the
 * list's rows and moves to the end.
 */
#include "client/screen/boxes/chat_list.h"

#include <utility>

#include "calc/language/text_functions.h"
#include "client/screen/boxes/selection_rows.h"

namespace murvel {

void ChatList::Update(CMultiVarTable& tables) {
    m_cursor.Refresh(tables);
    ListRows rows = MakeSelectionRows(tables, m_box.table, m_cursor.GetSelection(), [&] {
        return ListRow{.cells = {ExpandInserts(m_box.outputText, tables, m_box.inputVariable)}};
    });
    m_controls.SetRows(m_list, std::move(rows));
    m_controls.ScrollTo(m_list, kLastRow);
}

}  // namespace murvel
