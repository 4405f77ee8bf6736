#include "foundation/io/native_socket.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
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

#endif

}  // namespace murvel
