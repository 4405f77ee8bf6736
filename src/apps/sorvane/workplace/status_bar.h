// The main window's status bar: the prompt of the command under the pointer, and the three lock keys.
#pragma once

#include <QStatusBar>
#include <QTimer>

class QLabel;

namespace murvel {

class StatusBar final : public QStatusBar {
public:
    explicit StatusBar(QWidget* parent);

private:
    QLabel* AddIndicator(const QString& text);
    void ShowLockKeys();
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    QLabel* m_capsLock;
    QLabel* m_numLock;
    QLabel* m_scrollLock;
    // The keys may be pressed while another program is in front.
    QTimer m_poll;
};

}  // namespace murvel
