#include "server/files/replay_index.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace murvel {
namespace {

void AppendVarint(std::deque<char>& bytes, std::uint64_t value) {
    while (value >= 0x80) {
        bytes.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<char>(value));
}

// The index writes them itself, so they are whole.
std::uint64_t ReadVarint(const std::deque<char>& bytes, std::size_t& next) {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[next++]);
        value |= std::uint64_t{byte & 0x7fU} << shift;
        if ((byte & 0x80U) == 0) {
            return value;
        }
    }
}

}  // namespace

void ReplayIndex::Note(const RecordPlace& place) {
    m_unconfirmed.push_back(place);
}

void ReplayIndex::Confirm(std::uint64_t size) {
    const auto beyond = std::ranges::find_if(
        m_unconfirmed, [size](const RecordPlace& place) { return place.offset + place.length > size; });
    for (auto place = m_unconfirmed.begin(); place != beyond; ++place) {
        Tagged& tagged = m_tags[place->tag];
        AppendVarint(tagged.places, place->offset - tagged.end);
        AppendVarint(tagged.places, place->length);
        tagged.end = place->offset + place->length;
    }
    m_unconfirmed.erase(m_unconfirmed.begin(), beyond);
}

void ReplayIndex::CutBack(std::uint64_t size) {
    Confirm(size);
    m_unconfirmed.clear();
}

std::vector<RecordPlace> ReplayIndex::Places(int tag, int otherTag) const {
    std::vector<RecordPlace> own;
    std::vector<RecordPlace> other;
    Read(tag, own);
    if (otherTag != tag) {
        Read(otherTag, other);
    }
    std::vector<RecordPlace> places;
    places.reserve(own.size() + other.size());
    std::ranges::merge(own, other, std::back_inserter(places), {}, &RecordPlace::offset,
                       &RecordPlace::offset);
    return places;
}

void ReplayIndex::Read(int tag, std::vector<RecordPlace>& places) const {
    const auto tagged = m_tags.find(tag);
    if (tagged == m_tags.end()) {
        return;
    }
    const std::deque<char>& bytes = tagged->second.places;
    std::uint64_t end = 0;
    for (std::size_t next = 0; next < bytes.size();) {
        RecordPlace& place = places.emplace_back();
        place.offset = end + ReadVarint(bytes, next);
        place.length = ReadVarint(bytes, next);
        place.tag = tag;
        end = place.offset + place.length;
    }
}

}  // namespace murvel
