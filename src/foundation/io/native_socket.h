// The socket operations that the network library lacks: a write that takes only what fits at once, a wait
// for room that ends after a time, a wait for something to read that another thread can end, and the limit
// of open descriptors. They are defined in platform/native.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

namespace murvel {

// For a connected stream socket that has been made not to block. Returns how many bytes the system took,
// which may be none, and sets `error` on any failure but a lack of room. It never raises a signal.
std::size_t SendWhatFits(std::intptr_t socket, std::string_view bytes, std::error_code& error);

// Until the socket has room to write, has ended or failed, or the time is up, whichever comes first. It says
// not which, since the caller tries to write again anyway.
void WaitWritable(std::intptr_t socket, std::chrono::milliseconds timeout);

// Lets one thread wait for a socket to have something to read, and another end that wait without touching
// the socket, so that what the system holds for it stays there to be read. Shutting the socket down would
// wake the thread too, but some systems then drop what had arrived.
class ReadableWait {
public:
    // Throws std::system_error when the system has no means left for it.
    ReadableWait();
    ReadableWait(const ReadableWait&) = delete;
    ReadableWait& operator=(const ReadableWait&) = delete;
    ~ReadableWait();

    // True once the socket has something to read, or has ended or failed. After Wake it no longer waits, and
    // is false while the socket has nothing. With a timeout, also false once that has passed with nothing.
    bool Wait(std::intptr_t socket, std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    // On any thread, once for good.
    void Wake();

private:
    // On Linux an eventfd, twice; on Windows, the socket's event and the waking one.
    std::array<std::intptr_t, 2> m_handles{};
};

// Raises the number of files and sockets that the program may have open to the most that the system allows
// it, as servers do: the usual limit of 1,024 is less than a large room's connections take. Once, at the
// start, before any thread is made.
void RaiseOpenFileLimit();

// Lets every large block of the heap go back to the system when it is freed. A system's allocator may keep
// such blocks for the thread that freed them, once it has seen a larger one: each connection's thread would
// then keep the memory of the largest records that it has read, long after a flood. Once, at the start,
// before any thread is made.
void ReturnLargeBlocksToTheSystem();

}  // namespace murvel
