// The one socket operation that the network library lacks: a write that takes only what fits at once. It is
// defined in platform/native.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace murvel {

// For a connected stream socket that has been made not to block. Returns how many bytes the system took,
// which may be none, and sets `error` on any failure but a lack of room. It never raises a signal.
std::size_t SendWhatFits(std::intptr_t socket, std::string_view bytes, std::error_code& error);

}  // namespace murvel
