// Every reader of outside input against inputs of its worst shapes at n and 4n bytes: the time and the memory
// that it takes must follow the bytes that it reads, not a width, a count or a number that they name.
// Arguments choose the cases whose names contain them.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>
#include <malloc.h>

#include "bench/report/report.h"
#include "bench/scaling/scaling.h"

namespace murvel::bench {
namespace {

// The heap that the program holds, and the most that it held since the last reset.
std::atomic<std::size_t> g_liveBytes = 0;
std::atomic<std::size_t> g_peakBytes = 0;

void NoteAllocated(void* block) {
    const std::size_t live = g_liveBytes += malloc_usable_size(block);
    std::size_t peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
}

void NoteFreed(void* block) {
    g_liveBytes -= malloc_usable_size(block);
}

constexpr std::size_t kSmallBytes = 256 * 1024;
// A read is repeated until its runs take this long together, and its fastest run counts: what other work on
// the machine adds to a run is noise, never the reader's own cost.
constexpr double kMinimumSeconds = 0.5;
constexpr std::size_t kMaximumRuns = 200;

std::vector<ScalingCase>& Cases() {
    static std::vector<ScalingCase> cases;
    return cases;
}

struct Cost {
    double seconds = 0;
    // The input itself and the most heap that reading it held on top, so that a reader that keeps nothing
    // costs the bytes that it was given.
    double bytes = 0;
    std::string refusal{};
};

Cost Measure(const ScalingCase& scalingCase, std::size_t size) {
    const std::string input = scalingCase.make(size);
    Cost cost;
    std::vector<double> runs;
    double total = 0;
    while (runs.empty() || (runs.size() < kMaximumRuns && total < kMinimumSeconds)) {
        // Every run starts from a heap that keeps none of the last run's pages, as a program's one read
        // does. Left alone, the C library keeps a small input's heap from run to run and hands a large one's
        // back to the system, so that only the larger size would pay for its pages again at every run.
        malloc_trim(0);
        const std::size_t before = g_liveBytes;
        g_peakBytes = before;
        const auto start = std::chrono::steady_clock::now();
        try {
            scalingCase.read(input);
        } catch (const std::exception& error) {
            cost.refusal = error.what();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        runs.push_back(seconds);
        total += seconds;
        cost.bytes = std::max(cost.bytes, static_cast<double>(input.size() + (g_peakBytes - before)));
    }
    cost.seconds = *std::min_element(runs.begin(), runs.end());
    return cost;
}

bool Chosen(const ScalingCase& scalingCase, const std::vector<std::string_view>& filters) {
    return filters.empty() || std::any_of(filters.begin(), filters.end(), [&](std::string_view filter) {
               return scalingCase.name.find(filter) != std::string::npos;
           });
}

void MeasureAll(const std::vector<std::string_view>& filters) {
    for (const ScalingCase& scalingCase : Cases()) {
        if (!Chosen(scalingCase, filters)) {
            continue;
        }
        const Cost small = Measure(scalingCase, kSmallBytes);
        const Cost large = Measure(scalingCase, 4 * kSmallBytes);
        fmt::print("\n{}: n {:.1f} ms, {:.2f} MB; 4n {:.1f} ms, {:.2f} MB{}\n", scalingCase.name,
                   small.seconds * 1e3, small.bytes / 1e6, large.seconds * 1e3, large.bytes / 1e6,
                   large.refusal.empty() ? "" : fmt::format(" (refused: {})", large.refusal));
        const double allowed = scalingCase.allowedRatio;
        ReportAtMost("  time at 4n over time at n", large.seconds / small.seconds, allowed, "times");
        ReportAtMost("  memory at 4n over memory at n", large.bytes / small.bytes, allowed, "times");
    }
}

}  // namespace

bool AddScalingCases(std::vector<ScalingCase> cases) {
    for (ScalingCase& scalingCase : cases) {
        Cases().push_back(std::move(scalingCase));
    }
    return true;
}

}  // namespace murvel::bench

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    murvel::bench::NoteAllocated(block);
    return block;
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* block) noexcept {
    if (block != nullptr) {
        murvel::bench::NoteFreed(block);
        std::free(block);
    }
}

void operator delete[](void* block) noexcept {
    operator delete(block);
}
void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    operator delete(block);
}

int main(int argc, char** argv) {
    const std::vector<std::string_view> filters(argv + 1, argv + argc);
    return murvel::bench::RunMeasurements([&] { murvel::bench::MeasureAll(filters); });
}
