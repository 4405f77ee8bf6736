// The time and memory that a piece of work takes.
#pragma once

#include <chrono>

#include <malloc.h>
#include <sys/resource.h>

namespace murvel::bench {

template <typename Work>
double MillisecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    std::forward<Work>(work)();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// On the heap, now.
inline double BytesInUse() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

// The most that the process has had resident.
inline double PeakMegabytes() {
    constexpr double kMegabytesPerUnit = 1024 / 1e6;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * kMegabytesPerUnit;
}

}  // namespace murvel::bench
