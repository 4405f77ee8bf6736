// Turns the bytes of a serial line, such as a response box's, into key presses in a screen's plot box.
#pragma once

#include <memory>

#include <QSerialPort>

#include "client/startup/client_options.h"
#include "foundation/app/timer.h"

namespace murvel {

class CPGXView;

class GCommMonitor {
public:
    GCommMonitor(QIVApp& app, SerialKeysOption option);

    // Call it for every new view, with null for one that is no subject's screen. The port is open only while
    // the screen has a key input, so nothing that was pressed before can answer it.
    void Serve(const std::shared_ptr<CPGXView>& screen);

private:
    bool Open();
    void FeedReceivedBytes();

    QIVApp& m_app;
    SerialKeysOption m_option;
    std::weak_ptr<CPGXView> m_screen;
    QSerialPort m_port;
    CallQueue m_calls;
};

}  // namespace murvel
