// Counts the pulses on one bit of a parallel port, such as a scanner's, and puts each into the time log.
#pragma once

#include <memory>

#include "client/startup/client_options.h"
#include "foundation/app/timer.h"
#include "foundation/io/io_port.h"

namespace murvel {

class ScreenHost;

class CTriggerCounter {
public:
    // A shorter pulse can be missed.
    static constexpr Milliseconds kSampleInterval = 10;

    // `log` must outlive the counter.
    CTriggerCounter(QIVApp& app, ScreenHost& log, TriggerOption option);

    // Counts until it is destroyed. Without a port, or for a bit or level that no port has, it only tells
    // the user.
    void Start(std::unique_ptr<IoPort> port);

private:
    void Sample();

    QIVApp& m_app;
    ScreenHost& m_log;
    TriggerOption m_option;
    std::unique_ptr<IoPort> m_port;
    Timer m_timer;
    bool m_wasAtLevel = false;
    int m_count = 0;
};

}  // namespace murvel
