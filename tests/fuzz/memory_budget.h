// Ends the fuzzer when a run holds far more memory than its input: a reader's memory must follow what the
// input holds, never what it claims or a width times a count. The sanitizer's hooks see every allocation.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

// From the sanitizers' allocator, which every fuzzing build links; the other builds only compile this.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* memory);
}

namespace murvel::test {

class MemoryBudget {
public:
    // Generous: a table keeps each cell of two bytes in a value of thirty-two and more.
    static constexpr std::size_t kBaseBytes = std::size_t{64} << 20;
    static constexpr std::size_t kBytesPerInputByte = 256;

    // For the run of one input.
    explicit MemoryBudget(std::size_t inputSize) {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
        (void)installed;
        s_limit = static_cast<std::ptrdiff_t>(kBaseBytes + kBytesPerInputByte * inputSize);
        s_live = 0;
        s_on = true;
    }
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;
    ~MemoryBudget() { s_on = false; }

private:
    static void OnMalloc(const volatile void* /*memory*/, std::size_t size) {
        if (s_on.load(std::memory_order_relaxed) && (s_live += static_cast<std::ptrdiff_t>(size)) > s_limit) {
            s_on = false;
            std::fprintf(stderr, "==memory budget== one run held more than %td bytes\n", s_limit);
            std::abort();
        }
    }
    static void OnFree(const volatile void* memory) {
        if (s_on.load(std::memory_order_relaxed)) {
            // What was there before the run may be freed in it; the count then only goes lower.
            s_live -= static_cast<std::ptrdiff_t>(__sanitizer_get_allocated_size(memory));
        }
    }

    static inline std::atomic<bool> s_on = false;
    static inline std::atomic<std::ptrdiff_t> s_live = 0;
    static inline std::ptrdiff_t s_limit = 0;
};

}  // namespace murvel::test
