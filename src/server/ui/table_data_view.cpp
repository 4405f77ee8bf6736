/*
 * Shows the session's table of a given name as a live grid and redraws it when that table changes.
 */
#include "server/ui/table_data_view.h"

#include <utility>

#include "platform/qt_conversions.h"
#include "server/session.h"

namespace murvel {
namespace {

constexpr QSize kCellSize{60, 18};
constexpr QSize kWindowSize{510, 220};

}  // namespace

CTableDataView::CTableDataView(Session& session, std::string table, QWidget* parent)
    : LiveTableView(session.Windows(), kCellSize, parent), m_document(session.Tables(), std::move(table)) {
    // Must follow the construction of m_document, from which ContentSize takes the size.
    Refresh();
}

QString CTableDataView::CellText(GridCell cell) const {
    return ToQString(m_document.CellText(cell));
}

QSize CTableDataView::sizeHint() const {
    return kWindowSize;
}

void CTableDataView::OnTableChanged(const std::string& table) {
    // Changes of other tables are reported here as well, and would cost needless redraws.
    if (table == m_document.GetName()) {
        RefreshSoon();
    }
}

}  // namespace murvel
