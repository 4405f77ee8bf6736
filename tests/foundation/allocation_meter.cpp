#include "tests/foundation/allocation_meter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace murvel::test {
namespace {

std::atomic<bool> g_metering = false;
std::atomic<std::size_t> g_bytes = 0;
std::atomic<std::size_t> g_blocks = 0;

void* Allocate(std::size_t size) {
    if (g_metering.load(std::memory_order_relaxed)) {
        g_bytes.fetch_add(size, std::memory_order_relaxed);
        g_blocks.fetch_add(1, std::memory_order_relaxed);
    }
    // As the standard new does, ask the new handler to free memory until there is enough, or there is none.
    for (;;) {
        if (void* memory = std::malloc(size == 0 ? 1 : size)) {
            return memory;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* AllocateOrNull(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Free(void* memory) noexcept {
    std::free(memory);
}

}  // namespace

AllocationMeter::AllocationMeter() {
    g_bytes = 0;
    g_blocks = 0;
    g_metering = true;
}

AllocationMeter::~AllocationMeter() {
    g_metering = false;
}

std::size_t AllocationMeter::Bytes() const {
    return g_bytes;
}

std::size_t AllocationMeter::Blocks() const {
    return g_blocks;
}

}  // namespace murvel::test

// The forms that take an alignment are left to the library: it pairs them with its own.
void* operator new(std::size_t size) {
    return murvel::test::Allocate(size);
}
void* operator new[](std::size_t size) {
    return murvel::test::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return murvel::test::AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return murvel::test::AllocateOrNull(size);
}
void operator delete(void* memory) noexcept {
    murvel::test::Free(memory);
}
void operator delete[](void* memory) noexcept {
    murvel::test::Free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    murvel::test::Free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    murvel::test::Free(memory);
}
void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept {
    murvel::test::Free(memory);
}
void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept {
    murvel::test::Free(memory);
}
