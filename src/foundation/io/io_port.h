// One register of a parallel port, which lab equipment sets. platform/ supplies the real one.
#pragma once

#include <cstdint>
#include <optional>

namespace murvel {

class IoPort {
public:
    virtual ~IoPort() = default;

    // Nothing when the read fails.
    virtual std::optional<std::uint8_t> Read() = 0;
};

}  // namespace murvel
