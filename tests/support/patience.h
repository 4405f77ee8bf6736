// How long a test waits in real time for what the event loop, a thread or a process brings. Only a guard
// against hanging: far more than anything takes, also on a machine that is busy with other work.
#pragma once

namespace murvel::test {

inline constexpr int kGuiPatienceMs = 60'000;

}  // namespace murvel::test
