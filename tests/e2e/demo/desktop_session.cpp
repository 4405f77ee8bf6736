/*
 * Lays out a whole session on the primary screen: Sorvane in a column on the left, the Mirrels as
 * a grid of tiles in the rest. Sorvane starts first and must accept connections before any Mirrel
 * is launched. The call then blocks until Sorvane ends. The child processes are its locals, so
 * their objects live no longer than the call.
 */
#include "tests/e2e/demo/desktop_session.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTcpSocket>

#include "messaging/transport/network.h"
#include "platform/qt_conversions.h"
#include "tests/e2e/rig/await.h"

namespace murvel::test {
namespace {

// Enough for the stage tree, but never more than a third of the desktop.
constexpr int kSorvaneWidth = 612;
constexpr int kTitleBarHeight = 40;
constexpr int kGap = 4;

// What the examples are laid out for. A smaller window gets a smaller font, as far as that can be read.
constexpr QSize kFullSize{1024, 768};
constexpr int kFullFontSize = 16;
constexpr int kSmallestFontSize = 9;
constexpr int kLargestFontSize = 13;

// The grid is as near to square as the count allows: 5 windows make 3 columns and 2 rows. The
// index runs from 0, row by row. The count must be at least 1, because the number of columns is a
// divisor.
QRect TileOf(int index, int count, const QRect& area) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
    const int rows = (count + columns - 1) / columns;
    const QSize cell = QSize(area.width() / columns, area.height() / rows).boundedTo(kFullSize);
    const QPoint offset(index % columns * cell.width(), index / columns * cell.height());
    return QRect(area.topLeft() + offset, cell).adjusted(kGap, 0, 0, -kGap);
}

// The tighter dimension decides: a window of 650 by 536 has a share of about 0.63, which turns 16
// into 10.
int FontSizeFor(QSize window) {
    const double share = std::min(1.0 * window.width() / kFullSize.width(),  //
                                  1.0 * window.height() / kFullSize.height());
    return std::clamp(qRound(kFullFontSize * share), kSmallestFontSize, kLargestFontSize);
}

// Blocks until the connection is made or has failed. The probe is closed again on return.
bool IsListening(int channel) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, kBasePort + channel);
    return probe.waitForConnected();
}

Command PlaceMirrel(Command command, const QRect& rect) {
    command.arguments << "/size" << QString("%1x%2").arg(rect.width()).arg(rect.height()) << "/position"
                      << QString("%1,%2").arg(rect.x()).arg(rect.y()) << "/fontsize"
                      << QString::number(FontSizeFor(rect.size()));
    return command;
}

// The demo's recent files and window places are kept apart from the user's own.
Command WithSettingsOfItsOwn(Command command, const SessionPlan& plan) {
    command.environment.insert("XDG_CONFIG_HOME", PathToQString(plan.dataFolder / "settings"));
    return command;
}

}  // namespace

void RunOnDesktop(const SessionPlan& plan) {
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    const int width = std::min(kSorvaneWidth, desktop.width() / 3);
    const QRect left(desktop.topLeft(), QSize(width, desktop.height() - kTitleBarHeight));
    ChildProcess sorvane(WithSettingsOfItsOwn(plan.SorvaneCommand(left), plan));
    // A Sorvane that dies early ends the wait at once, and the second check then tells that case
    // from success.
    if (!Eventually([&] { return !sorvane.IsRunning() || IsListening(plan.channel); }) ||
        !sorvane.IsRunning()) {
        throw std::runtime_error("Sorvane did not start. " + sorvane.TakeErrors().toStdString());
    }

    // A deque builds each process in place and leaves the earlier ones where they are.
    std::deque<ChildProcess> mirrels;
    for (int index = 0; index < plan.subjects; ++index) {
        // On a desktop 1920 wide, Sorvane takes 612 and the tiles share the other 1308.
        const QRect tile = TileOf(index, plan.subjects, desktop.adjusted(width, 0, 0, 0));
        mirrels.emplace_back(WithSettingsOfItsOwn(PlaceMirrel(plan.MirrelCommand(index + 1), tile), plan));
    }
    sorvane.AwaitEnd();
}

}  // namespace murvel::test
