#include "client/screen/boxes/chat_list.h"

#include <utility>
#include <vector>

#include "calc/context/guards.h"
#include "calc/language/text_functions.h"

namespace murvel {

void ChatList::Update(CMultiVarTable& tables) {
    m_cursor.Refresh(tables);
    std::vector<ListRow> rows;
    rows.reserve(m_cursor.GetSelection().size());
    for (const int record : m_cursor.GetSelection()) {
        const CScopeCloser scope(tables, m_box.table, record);
        rows.emplace_back().cells.push_back(ExpandInserts(m_box.outputText, tables, m_box.inputVariable));
    }
    m_controls.SetRows(m_list, std::move(rows));
    m_controls.ScrollTo(m_list, kLastRow);
}

}  // namespace murvel
