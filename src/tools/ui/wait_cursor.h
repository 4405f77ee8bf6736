// Shows the wait cursor while it lives, except while a modal dialog over the window waits for the user.
#pragma once

#include <QObject>

class QWidget;

namespace murvel {

class WaitCursor : public QObject {
public:
    explicit WaitCursor(QWidget& window);
    ~WaitCursor() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace murvel
