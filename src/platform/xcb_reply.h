// The X server's replies and events, which their receiver has to free.
#pragma once

#include <cstdlib>
#include <memory>

namespace murvel {

template <typename Reply>
std::unique_ptr<Reply, void (*)(void*)> Own(Reply* reply) {
    return {reply, std::free};
}

}  // namespace murvel
