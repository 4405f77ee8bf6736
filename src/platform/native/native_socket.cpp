#include "foundation/io/native_socket.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <array>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace murvel {

#ifdef _WIN32

std::size_t SendWhatFits(std::intptr_t socket, std::string_view bytes, std::error_code& error) {
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    const int count = send(static_cast<SOCKET>(socket), bytes.data(), size, 0);
    if (count != SOCKET_ERROR) {
        return static_cast<std::size_t>(count);
    }
    if (const int code = WSAGetLastError(); code != WSAEWOULDBLOCK) {
        error = std::error_code(code, std::system_category());
    }
    return 0;
}

void WaitWritable(std::intptr_t socket, std::chrono::milliseconds timeout) {
    const SOCKET handle = static_cast<SOCKET>(socket);
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(handle, &writable);
    fd_set failed = writable;
    const auto milliseconds = std::clamp<std::int64_t>(timeout.count(), 0, INT_MAX);
    timeval limit{static_cast<long>(milliseconds / 1000), static_cast<long>(milliseconds % 1000 * 1000)};
    select(0, nullptr, &writable, &failed, &limit);
}

ReadableWait::ReadableWait() {
    const WSAEVENT readable = WSACreateEvent();
    const WSAEVENT woken = readable == WSA_INVALID_EVENT ? WSA_INVALID_EVENT : WSACreateEvent();
    if (woken == WSA_INVALID_EVENT) {
        const int code = WSAGetLastError();
        if (readable != WSA_INVALID_EVENT) {
            WSACloseEvent(readable);
        }
        throw std::system_error(code, std::system_category());
    }
    m_handles = {reinterpret_cast<std::intptr_t>(readable), reinterpret_cast<std::intptr_t>(woken)};
}

ReadableWait::~ReadableWait() {
    for (const std::intptr_t handle : m_handles) {
        WSACloseEvent(reinterpret_cast<WSAEVENT>(handle));
    }
}

// The socket's event is set again whenever it is read while data remains, so it is tied to the socket anew
// for each wait and reset afterwards.
bool ReadableWait::Wait(std::intptr_t socket, std::optional<std::chrono::milliseconds> timeout) {
    const auto readable = reinterpret_cast<WSAEVENT>(m_handles[0]);
    const auto woken = reinterpret_cast<WSAEVENT>(m_handles[1]);
    const SOCKET handle = static_cast<SOCKET>(socket);
    if (WSAEventSelect(handle, readable, FD_READ | FD_CLOSE) == SOCKET_ERROR) {
        return true;
    }
    const bool isWoken = WSAWaitForMultipleEvents(1, &woken, FALSE, 0, FALSE) == WSA_WAIT_EVENT_0;
    const WSAEVENT events[] = {readable, woken};
    const DWORD limit =
        isWoken   ? 0
        : timeout ? static_cast<DWORD>(std::clamp<std::int64_t>(timeout->count(), 0, WSA_INFINITE - 1))
                  : WSA_INFINITE;
    WSAWaitForMultipleEvents(isWoken ? 1 : 2, events, FALSE, limit, FALSE);
    WSANETWORKEVENTS happened{};
    const bool ready = WSAEnumNetworkEvents(handle, readable, &happened) == SOCKET_ERROR ||
                       (happened.lNetworkEvents & (FD_READ | FD_CLOSE)) != 0;
    // Untied, the socket is again as the library's own reads and writes expect it.
    WSAEventSelect(handle, nullptr, 0);
    return ready;
}

void ReadableWait::Wake() {
    WSASetEvent(reinterpret_cast<WSAEVENT>(m_handles[1]));
}

// Sockets are not counted against any limit that a program could raise.
void RaiseOpenFileLimit() {}

void ReturnLargeBlocksToTheSystem() {}

#else

std::size_t SendWhatFits(std::intptr_t socket, std::string_view bytes, std::error_code& error) {
    for (;;) {
        // A peer that has gone must not end the program.
        const ssize_t count = send(static_cast<int>(socket), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                error = std::error_code(errno, std::generic_category());
            }
            return 0;
        }
    }
}

void WaitWritable(std::intptr_t socket, std::chrono::milliseconds timeout) {
    pollfd source = {static_cast<int>(socket), POLLOUT, 0};
    // An interrupted wait ends early, which the caller allows for.
    poll(&source, 1, static_cast<int>(std::clamp<std::int64_t>(timeout.count(), 0, INT_MAX)));
}

// One descriptor, so that a room's connections take hardly more of them than their sockets.
ReadableWait::ReadableWait() {
    const int woken = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (woken < 0) {
        throw std::system_error(errno, std::generic_category());
    }
    m_handles = {woken, woken};
}

ReadableWait::~ReadableWait() {
    close(static_cast<int>(m_handles[0]));
}

// The count that Wake adds is never read, so every later wait ends at once.
bool ReadableWait::Wait(std::intptr_t socket, std::optional<std::chrono::milliseconds> timeout) {
    std::array<pollfd, 2> sources = {
        {{static_cast<int>(socket), POLLIN, 0}, {static_cast<int>(m_handles[0]), POLLIN, 0}}};
    const auto deadline = std::chrono::steady_clock::now() + timeout.value_or(std::chrono::milliseconds());
    const auto rest = [&] {
        if (!timeout) {
            return -1;
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, INT_MAX));
    };
    while (poll(sources.data(), sources.size(), rest()) < 0) {
        if (errno != EINTR) {
            return true;
        }
    }
    return sources[0].revents != 0;
}

void ReadableWait::Wake() {
    const std::uint64_t one = 1;
    // A count that cannot grow any further wakes the waiting thread just as well.
    [[maybe_unused]] const auto written = write(static_cast<int>(m_handles[0]), &one, sizeof one);
}

void RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        // Without it the program still runs, only with fewer connections.
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

void ReturnLargeBlocksToTheSystem() {
#ifdef __GLIBC__
    // The C library raises the size from which a block is mapped on its own to that of the largest block
    // freed so far, and keeps smaller ones in the heap of the thread that had them. A size that is set stays.
    constexpr int kMappedBlockBytes = 1024 * 1024;
    // NOLINTNEXTLINE(concurrency-mt-unsafe): at the start, before any thread is made
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
#endif
}

#endif

}  // namespace murvel
