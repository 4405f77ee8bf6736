#include "clientview/ui/devices/comm_monitor.h"

#include <algorithm>
#include <utility>

#include <QSerialPortInfo>

#include "client/screen/pgx_view.h"
#include "clientview/plots/plot_ctrl.h"
#include "foundation/app/app.h"

namespace murvel {
namespace {

// Empty when the computer has no such device.
QString DevicePath(const std::string& device) {
    if (device == SerialKeysOption::kTelnet) {
        return {};
    }
    if (device != SerialKeysOption::kFirstPort) {
        return QString::fromStdString(device);
    }
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    const auto first = std::ranges::min_element(ports, {}, &QSerialPortInfo::systemLocation);
    return first == ports.end() ? QString() : first->systemLocation();
}

}  // namespace

GCommMonitor::GCommMonitor(QIVApp& app, SerialKeysOption option)
    : m_app(app), m_option(std::move(option)), m_calls(app) {
    QObject::connect(&m_port, &QSerialPort::readyRead, &m_port, [this] { FeedReceivedBytes(); });
}

void GCommMonitor::Serve(const std::shared_ptr<CPGXView>& screen) {
    if (m_port.isOpen()) {
        m_port.close();
    }
    m_screen = screen;
    if (screen && FindKeyPlot(*screen) && !Open()) {
        // Later, so that the screen is complete behind the message.
        m_calls.Post([this] { m_app.ShowMessage("Problem with opening serial port"); });
    }
}

// The port's defaults are what we need: 8 data bits, no parity, one stop bit, no flow control.
bool GCommMonitor::Open() {
    const QString path = DevicePath(m_option.device);
    m_port.setPortName(path);
    if (path.isEmpty() || !m_port.setBaudRate(m_option.baudRate) || !m_port.open(QIODevice::ReadWrite)) {
        return false;
    }
    m_port.clear();
    // Some response boxes draw their power from these lines. A device that lacks them works all the same.
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
    return true;
}

void GCommMonitor::FeedReceivedBytes() {
    const std::shared_ptr<CPGXView> screen = m_screen.lock();
    const QByteArray bytes = m_port.readAll();
    for (const char byte : bytes) {
        if (QIVPgxPlotCtrl* plot = screen ? FindKeyPlot(*screen) : nullptr) {
            plot->FeedChar(static_cast<unsigned char>(byte));
        }
    }
}

}  // namespace murvel
