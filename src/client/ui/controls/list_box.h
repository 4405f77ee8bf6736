// The base of the widgets that show the rows of a control. They paint straight from the control, which must
// outlive them, and only the rows that are in sight.
#pragma once

#include <QAbstractScrollArea>

#include "client/screen/screen_observer.h"

namespace murvel {

class ListBox : public QAbstractScrollArea {
    Q_OBJECT

public:
    virtual void OnRowsChanged(RowSplice splice) = 0;
    // As near to the top as it gets.
    virtual void ScrollToRow(int row) = 0;

protected:
    ListBox(const Control& control, QWidget* parent) : QAbstractScrollArea(parent), m_control(control) {
        viewport()->setBackgroundRole(QPalette::Window);
        viewport()->setAutoFillBackground(true);
    }

    const ListContents& List() const { return m_control.list; }
    int RowCount() const { return static_cast<int>(List().rows.size()); }

    const Control& m_control;
};

}  // namespace murvel
