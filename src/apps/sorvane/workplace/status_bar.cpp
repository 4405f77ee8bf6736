/*
 * Shows the state of the lock keys by enabling or greying three labels. A timer reads the keys
 * again while the bar is visible, and showing or hiding the bar starts or stops it.
 */
#include "apps/sorvane/workplace/status_bar.h"

#include <chrono>

#include <QLabel>

#include "platform/desktop.h"

namespace murvel {
namespace {

constexpr std::chrono::milliseconds kPollInterval(300);

}  // namespace

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent),
      m_capsLock(AddIndicator("CAP")),
      m_numLock(AddIndicator("NUM")),
      m_scrollLock(AddIndicator("SCRL")) {
    // A prompt shown as a temporary message covers this text, but not the indicators, which are
    // permanent widgets.
    addWidget(new QLabel("For Help, press F1"), 1);
    connect(&m_poll, &QTimer::timeout, this, &StatusBar::ShowLockKeys);
}

QLabel* StatusBar::AddIndicator(const QString& text) {
    auto* indicator = new QLabel(text);
    indicator->setFrameStyle(static_cast<int>(QFrame::StyledPanel) | QFrame::Sunken);
    addPermanentWidget(indicator);
    return indicator;
}

void StatusBar::ShowLockKeys() {
    const LockKeys keys = ReadLockKeys();
    m_capsLock->setEnabled(keys.capsLock);
    m_numLock->setEnabled(keys.numLock);
    m_scrollLock->setEnabled(keys.scrollLock);
}

void StatusBar::showEvent(QShowEvent* event) {
    QStatusBar::showEvent(event);
    // The timer first fires after a whole interval, so the keys are read at once.
    ShowLockKeys();
    m_poll.start(kPollInterval);
}

void StatusBar::hideEvent(QHideEvent* event) {
    QStatusBar::hideEvent(event);
    m_poll.stop();
}

}  // namespace murvel
