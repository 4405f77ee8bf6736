// What a source can be told by a reader that makes room for bytes before they have come.
#pragma once

#include <cstdint>

namespace murvel {

// A source that counts what its records hold against a limit: a reader that holds room for bytes that are
// still to come, such as a long text made whole once half of it has come, tells it, so that the count covers
// that room too until the record ends.
class CountsRoomAhead {
public:
    virtual void NoteRoomAhead(std::uint64_t bytes) = 0;

protected:
    ~CountsRoomAhead() = default;
};

}  // namespace murvel
