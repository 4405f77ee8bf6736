/*
 * Shows the clients' table as a live grid and hands what the experimenter does in it to
 * CConnectionsDoc.
 */
#include "server/ui/connection_view.h"

#include "platform/modal.h"
#include "platform/qt_conversions.h"
#include "server/session.h"
#include "server/ui/bankruptcy_dialog.h"

namespace murvel {
namespace {

constexpr QSize kCellSize{120, 18};
constexpr QSize kWindowSize{510, 280};

}  // namespace

CConnectionView::CConnectionView(Session& session, QWidget* parent)
    : LiveTableView(session.Windows(), kCellSize, parent), m_document(session) {
    // Refresh calls the virtual ContentSize, which reads m_document, so it has to wait until both
    // exist.
    Refresh();
}

void CConnectionView::DiscardClients() {
    m_document.DiscardClients(Selection());
    // Other clients may have moved up into the selected rows.
    ClearSelection();
}

QString CConnectionView::CellText(GridCell cell) const {
    return ToQString(m_document.CellText(cell));
}

QSize CConnectionView::sizeHint() const {
    return kWindowSize;
}

void CConnectionView::OnCellDoubleClick(GridCell cell) {
    // The document gets a function that asks, not an answer. A dialog opens when it calls that
    // function with a subject's name, and an empty result means that no way was chosen.
    m_document.DecideBankruptcy(cell, [this](const std::string& subject) {
        return RunModal(new CBancruptContinuationDialog(subject, this),
                        [](const CBancruptContinuationDialog& dialog) { return dialog.Decision(); });
    });
}

}  // namespace murvel
