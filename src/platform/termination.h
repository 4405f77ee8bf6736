// The system's request that the program end, as when a lab computer shuts down or a terminal is closed.
#pragma once

#include <functional>
#include <memory>

namespace murvel {

// While one exists, SIGTERM, SIGINT and SIGHUP run `onRequest` on the GUI thread instead of ending the
// program at once. The same signal a second time ends it the usual way. One at a time in a process; Windows
// has no such signals, and there it does nothing.
class TerminationRequests {
public:
    explicit TerminationRequests(std::function<void()> onRequest);
    ~TerminationRequests();

private:
    class Native;
    std::unique_ptr<Native> m_native;
};

}  // namespace murvel
