// The window of the clients' table.
#pragma once

#include "server/clients/clients_table.h"
#include "server/ui/live_table_view.h"

namespace murvel {

// Adds the clients' document to the live grid: size and texts come from it, and the selection and
// moved cells go back to it.
class CConnectionView final : public LiveTableView {
    Q_OBJECT

public:
    explicit CConnectionView(Session& session, QWidget* parent = nullptr);

    // The commands that act on the selection.
    void LeaveStage() { m_document.LeaveStage(Selection()); }
    void DiscardClients();

    QString CellText(GridCell cell) const override;
    QSize sizeHint() const override;

private:
    GridExtent ContentSize() const override { return m_document.Size(); }
    // Changes in quick succession are merged into few redraws.
    void OnClientsChanged() override { RefreshSoon(); }
    void OnCellDoubleClick(GridCell cell) override;
    // Reached after a block was dragged or lines were inserted.
    void OnCellsMoved(std::span<const CellMove> moves) override { m_document.MoveNames(moves); }

    CConnectionsDoc m_document;
};

}  // namespace murvel
