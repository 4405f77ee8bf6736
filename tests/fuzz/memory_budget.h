// Ends a fuzz target when one input makes it hold more memory at once than the input can explain: a fixed
// allowance for the program's own state and a multiple of the input's size. A reader whose memory follows a
// header's width times its rows, or the numbers that it is told, runs into it with inputs of a few hundred
// kilobytes, while libFuzzer's own limits see only single allocations or the whole process.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <unistd.h>

// The sanitizers' allocator offers these; only the fuzzing build links them.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);

namespace murvel::test {

class MemoryBudget {
public:
    static constexpr std::int64_t kAllowance = 64LL << 20;
    static constexpr std::int64_t kPerInputByte = 256;

    explicit MemoryBudget(std::size_t inputSize) {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
        if (!installed) {
            std::abort();
        }
        s_held = 0;
        s_limit = Limit(inputSize);
        s_watching = true;
    }
    // What an input of that size may hold at once.
    static constexpr std::int64_t Limit(std::size_t inputSize) {
        return kAllowance + kPerInputByte * static_cast<std::int64_t>(inputSize);
    }

    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;
    ~MemoryBudget() { s_watching = false; }

private:
    static void OnMalloc(const volatile void* /*pointer*/, std::size_t size) {
        if (s_watching && (s_held += static_cast<std::int64_t>(size)) > s_limit) {
            s_watching = false;
            // Nothing that allocates.
            constexpr char kReport[] =
                "==MemoryBudget== the input holds more memory than its size explains\n";
            [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kReport, sizeof kReport - 1);
            std::abort();
        }
    }

    // Memory from before the input counts too, which only leaves more room.
    static void OnFree(const volatile void* pointer) {
        if (s_watching && pointer != nullptr) {
            s_held -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(pointer));
        }
    }

    static inline std::atomic<bool> s_watching = false;
    static inline std::atomic<std::int64_t> s_held = 0;
    static inline std::atomic<std::int64_t> s_limit = 0;
};

}  // namespace murvel::test
