#include "platform/parallel_port.h"

#ifdef __linux__

#include <array>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <fmt/format.h>
#include <linux/ppdev.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace murvel {
namespace {

constexpr int kMaxPorts = 16;
// By the register's distance from the port's base address.
constexpr std::array<unsigned long, 3> kReadRequests = {PPRDATA, PPRSTATUS, PPRCONTROL};

class DeviceRegister final : public IoPort {
public:
    DeviceRegister(const std::string& device, unsigned long request)
        : m_descriptor(open(device.c_str(), O_RDWR | O_CLOEXEC)), m_request(request) {}
    DeviceRegister(const DeviceRegister&) = delete;
    DeviceRegister& operator=(const DeviceRegister&) = delete;

    // Closing also releases the port.
    ~DeviceRegister() override {
        if (m_descriptor >= 0) {
            close(m_descriptor);
        }
    }

    // Claiming waits for as long as another Mirrel on this computer has the port, hence the lock.
    bool Claim() const {
        return m_descriptor >= 0 && flock(m_descriptor, LOCK_EX | LOCK_NB) == 0 &&
               ioctl(m_descriptor, PPCLAIM) == 0;
    }

    std::optional<std::uint8_t> Read() override {
        std::uint8_t value = 0;
        return ioctl(m_descriptor, m_request, &value) == 0 ? std::optional(value) : std::nullopt;
    }

private:
    int m_descriptor;
    unsigned long m_request;
};

std::optional<int> BaseAddressOf(int port) {
    std::ifstream file(fmt::format("/proc/sys/dev/parport/parport{}/base-addr", port));
    int address = 0;
    return file >> address ? std::optional(address) : std::nullopt;
}

}  // namespace

std::unique_ptr<IoPort> OpenParallelPortRegister(int address) {
    for (int port = 0; port < kMaxPorts; ++port) {
        const std::optional<int> base = BaseAddressOf(port);
        if (base && address >= *base && address - *base < std::ssize(kReadRequests)) {
            auto result = std::make_unique<DeviceRegister>(fmt::format("/dev/parport{}", port),
                                                           kReadRequests[address - *base]);
            return result->Claim() ? std::move(result) : nullptr;
        }
    }
    return nullptr;
}

}  // namespace murvel

#else

namespace murvel {

std::unique_ptr<IoPort> OpenParallelPortRegister(int /*address*/) {
    return nullptr;
}

}  // namespace murvel

#endif
