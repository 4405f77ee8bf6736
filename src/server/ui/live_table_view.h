// A grid that follows the running session. It shows a change at once and then rests, so that a busy room
// costs it only a few redraws in a second.
#pragma once

#include "foundation/app/timer.h"
#include "server/ui/table_view.h"
#include "server/window_refresh.h"

namespace murvel {

class LiveTableView : public CTableView, protected SessionObserver {
public:
    static constexpr Milliseconds kRestTime = 200;

    ~LiveTableView() override;

protected:
    // The session must outlive the view. The derived constructor ends with a call of Refresh.
    LiveTableView(WindowRefresh& windows, QSize cellSize, QWidget* parent);

    // With the heading row.
    virtual GridExtent ContentSize() const = 0;

    void Refresh();
    void RefreshSoon();

private:
    WindowRefresh& m_windows;
    Timer m_rest;
    bool m_stale = false;
};

}  // namespace murvel
