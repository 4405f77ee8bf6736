// Long inputs for a fuzz target to start from, which each target makes itself instead of keeping megabytes in
// the checkout: run with MURVEL_LONG_SEEDS=FOLDER, a target writes its long seeds into that folder and ends
// (scripts/fuzz does so before every run). Without them libFuzzer grows its inputs slowly from the short
// seeds, and a reader whose memory follows a width times its rows never meets the memory budget.
//
//     extern "C" int LLVMFuzzerInitialize(int*, char***) { return WriteLongSeedsIfAsked(LongSeeds); }
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/io/file.h"
#include "tests/support/build_paths.h"

namespace murvel::test {

struct Seed {
    std::string name;
    std::string bytes;
};

// About a quarter of the -max_len of scripts/fuzz, and nearly all of it.
inline constexpr std::array kLongSeedSizes = {std::size_t{64} << 10, std::size_t{250} << 10};

// The head, then the body again and again up to about that size, at least once.
inline std::string Repeated(std::string_view head, std::string_view body, std::size_t size) {
    std::string bytes(head);
    do {
        bytes += body;
    } while (!body.empty() && bytes.size() + body.size() <= size);
    return bytes;
}

// The same for each long size, named after it. libFuzzer cuts a longer seed at -max_len, so what comes out
// longer than the size is made again of a smaller size, which shrinks by the square root of the excess so
// that a form whose size grows with the square of its part fits too.
inline void AddSized(std::vector<Seed>& seeds, std::string_view name,
                     const std::function<std::string(std::size_t)>& make) {
    for (const std::size_t size : kLongSeedSizes) {
        std::string bytes = make(size);
        for (std::size_t part = size; bytes.size() > size && part > 1;) {
            const double shrink =
                0.95 * std::sqrt(static_cast<double>(size) / static_cast<double>(bytes.size()));
            part = std::clamp<std::size_t>(static_cast<std::size_t>(static_cast<double>(part) * shrink), 1,
                                           part - 1);
            bytes = make(part);
        }
        seeds.push_back({std::string(name) + '_' + std::to_string(size >> 10) + 'k', std::move(bytes)});
    }
}

// The seeds in tests/fuzz/seeds/TARGET, with their file names.
inline std::vector<Seed> CommittedSeeds(std::string_view target) {
    std::vector<Seed> seeds;
    const std::filesystem::path folder = SourceFolder() / "tests/fuzz/seeds" / target;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        seeds.push_back({entry.path().filename().string(), ReadWholeFile(entry.path())});
    }
    std::ranges::sort(seeds, {}, &Seed::name);
    return seeds;
}

// Each committed seed of a script-like input, played again and again, at each long size.
inline std::vector<Seed> RepeatedSeeds(std::string_view target) {
    std::vector<Seed> seeds;
    for (const Seed& seed : CommittedSeeds(target)) {
        AddSized(seeds, seed.name, [&](std::size_t size) { return Repeated("", seed.bytes, size); });
    }
    return seeds;
}

// A seed of parts separated by NUL bytes, after a head of some bytes, with the lines of its first part after
// its first line repeated, as rows after a header, up to about that size. A part of one line is repeated
// whole.
inline std::string WithManyLines(std::string_view seed, std::size_t headBytes, std::size_t size) {
    const std::string_view head = seed.substr(0, std::min(headBytes, seed.size()));
    const std::string_view rest = seed.substr(head.size());
    const std::string_view first = rest.substr(0, rest.find('\0'));
    const std::string_view after = rest.substr(first.size());
    const std::size_t lineEnd = first.find('\n');
    const std::string_view header = lineEnd == std::string_view::npos ? "" : first.substr(0, lineEnd + 1);
    const std::string_view lines = header.size() < first.size() ? first.substr(header.size()) : first;
    const std::size_t others = head.size() + header.size() + after.size();
    return Repeated(std::string(head).append(header), lines, size - std::min(size, others)).append(after);
}

// Each committed seed with many lines, at each long size.
inline std::vector<Seed> SeedsWithManyLines(std::string_view target, std::size_t headBytes) {
    std::vector<Seed> seeds;
    for (const Seed& seed : CommittedSeeds(target)) {
        AddSized(seeds, seed.name,
                 [&](std::size_t size) { return WithManyLines(seed.bytes, headBytes, size); });
    }
    return seeds;
}

inline int WriteLongSeedsIfAsked(const std::function<std::vector<Seed>()>& make) {
    const char* folder = std::getenv("MURVEL_LONG_SEEDS");
    if (folder == nullptr) {
        return 0;
    }
    std::filesystem::create_directories(folder);
    for (const Seed& seed : make()) {
        FileWriter file(std::filesystem::path(folder) / ("long_" + seed.name));
        file.Write(seed.bytes);
        file.Close();
    }
    std::exit(EXIT_SUCCESS);
}

}  // namespace murvel::test
