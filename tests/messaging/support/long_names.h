// Responses that a peer may send in well under a megabyte, whose change lists name two names of 4,096
// characters in every change.
#pragma once

#include <string>

#include "tests/support/bytes.h"

namespace murvel::test {

inline constexpr std::size_t kLongNameLength = 4096;

// The names once, then for each change its record, a null value and the indices of the two names.
inline std::string ChangesToTwoLongNames(int count) {
    Bytes bytes;
    bytes.Int16(2)
        .Text(std::string(kLongNameLength, 't'))
        .Text(std::string(kLongNameLength, 'v'))
        .Int32(count);
    for (int change = 0; change < count; ++change) {
        bytes.Int32(change).Byte(1).Int32(0).Int32(1);
    }
    return bytes.Str();
}

// A CGESM_PGX_StageDone of period 2 and state 14, from window 5 and button 6.
inline std::string StageDoneWithTwoLongNames(int count) {
    return Bytes()
        .Tag("CGESM_PGX_StageDone")
        .Int64(0)
        .Int32(-1)
        .Int32(-1)
        .Int32(-2)
        .Int32(0)
        .Int32(2)
        .Int32(14)
        .Int32(5)
        .Int32(6)
        .Raw(ChangesToTwoLongNames(count))
        .Str();
}

}  // namespace murvel::test
