// The input of a fuzz target read as a script: small numbers, flags, short texts and values, mostly within
// the ranges that a program expects and now and then just outside them. It gives zeros once it is used up.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "calc/values/value.h"

namespace murvel::test {

class Script {
public:
    explicit Script(std::string_view bytes) : m_bytes(bytes) {}

    bool IsOver() const { return m_bytes.empty(); }

    std::string Bytes(std::size_t count) {
        std::string bytes(m_bytes.substr(0, count));
        m_bytes.remove_prefix(bytes.size());
        return bytes;
    }
    int Below(int limit) { return static_cast<std::uint8_t>(Bytes(1)[0]) % limit; }
    bool Flag() { return Below(2) == 1; }
    std::string Text() { return Bytes(Below(8)); }
    bool Rarely() { return Below(8) == 0; }

    // Mostly one of the first three.
    const char* OneOf(const auto& names) {
        return names[Below(Rarely() ? static_cast<int>(names.size()) : 3)];
    }

    // Mostly from 0 to just below the limit.
    int Number(int limit) {
        const std::array outside = {-1, limit, std::numeric_limits<int>::max(),
                                    std::numeric_limits<int>::min()};
        return Rarely() ? outside[Below(outside.size())] : Below(limit);
    }

    CValue Value() {
        switch (Below(12)) {
        case 0: return CValueString(Text());
        case 1: return CValueInt(Number(4));
        case 2: return CValueBoolean(Flag());
        case 3: return CValueReal(Flag() ? std::nan("") : -HUGE_VAL);
        default: return CValueReal(Below(128) - 16);
        }
    }

private:
    std::string_view m_bytes;
};

}  // namespace murvel::test
