// Counts the bytes that the program asks of the heap while a meter lives, so that a test can show that a
// reader allocates as its data arrives rather than what a count in it claims. It replaces the global operator
// new and delete of the test program that holds it, which otherwise behave as the standard ones.
#pragma once

#include <cstddef>

namespace murvel::test {

class AllocationMeter {
public:
    AllocationMeter();
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;
    ~AllocationMeter();

    // Asked for on every thread since the meter was made, whether freed again or not.
    std::size_t Bytes() const;
    // The blocks asked for in the same time, so that a test can tell a block for each item from a few that
    // grow.
    std::size_t Blocks() const;
};

}  // namespace murvel::test
