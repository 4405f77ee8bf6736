// The window on one of the session's tables.
#pragma once

#include <string>

#include "server/tables/table_document.h"
#include "server/ui/live_table_view.h"

namespace murvel {

class Session;

class CTableDataView final : public LiveTableView {
    Q_OBJECT

public:
    // The table need not exist yet.
    CTableDataView(Session& session, std::string table, QWidget* parent = nullptr);

    CTableDataDoc& GetDocument() { return m_document; }

    QString CellText(GridCell cell) const override;
    QSize sizeHint() const override;

private:
    GridExtent ContentSize() const override { return m_document.Size(); }
    void OnTableChanged(const std::string& table) override;

    CTableDataDoc m_document;
};

}  // namespace murvel
