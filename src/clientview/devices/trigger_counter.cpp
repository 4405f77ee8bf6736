/*
 * Samples one bit of a port by timer and logs each change to the wanted level with a running
 * count. Start checks the option, takes the port and sets the timer; from then on Sample sets it
 * anew at each run.
 */
#include "clientview/devices/trigger_counter.h"

#include <climits>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "client/screen/screen_host.h"
#include "foundation/app/app.h"

namespace murvel {

CTriggerCounter::CTriggerCounter(QIVApp& app, ScreenHost& log, TriggerOption option)
    : m_app(app), m_log(log), m_option(option), m_timer(app) {}

void CTriggerCounter::Start(std::unique_ptr<IoPort> port) {
    const auto [address, bit, level] = m_option;
    if (!port || bit < 0 || bit >= CHAR_BIT || (level != 0 && level != 1)) {
        m_app.ShowMessage(fmt::format(
            "Triggers are not counted: cannot watch bit {} of port {} for level {}.", bit, address, level));
        return;
    }
    m_port = std::move(port);
    m_timer.Start(kSampleInterval, [this] { Sample(); });
}

void CTriggerCounter::Sample() {
    // Set before the read, so that a failed read, which returns early, does not end the sampling.
    m_timer.Start(kSampleInterval, [this] { Sample(); });
    const std::optional<std::uint8_t> value = m_port->Read();
    if (!value) {
        return;
    }
    const bool atLevel = ((*value >> m_option.bit) & 1) == m_option.level;
    // Only the change counts, so for level 1 the samples 0 1 1 0 1 give two. A port that is at the
    // level in the first sample counts as a pulse.
    if (atLevel && !m_wasAtLevel) {
        m_log.WriteTimeLog("triggercount", std::to_string(++m_count));
    }
    m_wasAtLevel = atLevel;
}

}  // namespace murvel
