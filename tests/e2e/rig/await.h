// Waiting for other processes.
#pragma once

#include <functional>

namespace murvel::test {

// Runs the event loop until the condition holds. False when patience runs out first.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition);

}  // namespace murvel::test
