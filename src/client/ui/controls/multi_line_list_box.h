// The lines of a chat box, each as high as its text needs. Only new lines are measured, so a long chat stays
// quick.
#pragma once

#include <vector>

#include "client/ui/controls/list_box.h"
#include "client/ui/text/text_layout.h"

namespace murvel {

class CMultiLineListBox final : public ListBox {
    Q_OBJECT

public:
    // It starts without lines, as if the control had none yet.
    CMultiLineListBox(const Control& chat, QWidget* parent);

    void OnRowsChanged(RowSplice splice) override;
    void ScrollToRow(int row) override;

private:
    void paintEvent(QPaintEvent* event) override;

    TextLayout LayOut(int row, int width, Alignment alignment) const;
    int WrappingWidth() const;
    void UpdateScrollRanges();

    std::vector<QSize> m_sizes;
    // The top of every line, and then the bottom of the last.
    std::vector<int> m_tops = {0};
    int m_widest = 0;
};

}  // namespace murvel
