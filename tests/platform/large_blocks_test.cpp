#include <cstddef>
#include <cstring>
#include <fstream>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/io/native_socket.h"

namespace murvel {
namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

// What the process holds of the system's memory now.
std::size_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (word == "VmRSS:") {
            std::size_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

// Threads that each read a large record and then smaller ones, as connections do during a flood: once they
// are done, the memory is the system's again.
TEST(LargeBlocks, GoBackToTheSystemOnceFreedWhicheverThreadHadThem) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "A sanitized process has an allocator of its own.";
#endif
    if (ResidentBytes() == 0) {
        GTEST_SKIP() << "The system does not say what memory the process holds.";
    }
    ReturnLargeBlocksToTheSystem();
    constexpr int kThreads = 8;
    // Each page written, so that it is the process's.
    const auto use = [](std::size_t bytes) {
        auto block = std::make_unique<char[]>(bytes);
        std::memset(block.get(), 1, bytes);
        return block;
    };
    const std::size_t before = ResidentBytes();
    {
        std::latch allHaveOne(kThreads);
        std::vector<std::jthread> threads;
        for (int index = 0; index < kThreads; ++index) {
            threads.emplace_back([&] {
                use(24 * kMegabyte);
                const auto smaller = use(16 * kMegabyte);
                allHaveOne.arrive_and_wait();
            });
        }
    }
    EXPECT_LT(ResidentBytes(), before + 16 * kMegabyte);
}

}  // namespace
}  // namespace murvel
