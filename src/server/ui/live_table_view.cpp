/*
 * Observes the session for as long as the view lives and spaces out its redraws.
 */
#include "server/ui/live_table_view.h"

namespace murvel {

LiveTableView::LiveTableView(WindowRefresh& windows, QSize cellSize, QWidget* parent)
    : CTableView(cellSize, parent), m_windows(windows), m_rest(windows.App()) {
    PinHeadingRow();
    m_windows.AddObserver(*this);
}

LiveTableView::~LiveTableView() {
    m_windows.RemoveObserver(*this);
}

void LiveTableView::Refresh() {
    m_stale = false;
    // This redraws even when the size is unchanged, so new texts appear too.
    SetGridSize(ContentSize());
}

void LiveTableView::RefreshSoon() {
    if (m_rest.IsActive()) {
        m_stale = true;
        return;
    }
    Refresh();
    // Changes at 0, 50 and 120 ms give redraws at 0 and 200 ms, and the second starts a new rest.
    m_rest.Start(kRestTime, [this] {
        if (m_stale) {
            RefreshSoon();
        }
    });
}

}  // namespace murvel
