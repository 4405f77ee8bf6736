#include "tests/e2e/rig/await.h"

#include <chrono>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace murvel::test {

bool Eventually(const std::function<bool()>& condition) {
    // Far more than anything takes, also on a busy machine.
    constexpr std::chrono::seconds kPatience{60};
    constexpr std::chrono::milliseconds kPause{15};
    const QDeadlineTimer deadline(kPatience);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QEventLoop pause;
        QTimer::singleShot(kPause, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return true;
}

}  // namespace murvel::test
