#include "server/files/replay_index.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "foundation/io/byte_stream.h"

namespace murvel {
namespace {

namespace fs = std::filesystem;

// Of a block in the scratch file: the start of the tag's block before it plus one, and its bytes of varints.
constexpr std::size_t kHeadBytes = 2 * sizeof(std::uint64_t);
// The varints that a block takes before it goes to the scratch file: about two hundred records.
constexpr std::size_t kBlockBytes = 1024;
// Two varints of 64 bits.
constexpr std::size_t kLargestRecord = 20;
constexpr std::size_t kBlockCapacity = kHeadBytes + kBlockBytes + kLargestRecord;

void AppendVarint(std::string& bytes, std::uint64_t value) {
    while (value >= 0x80) {
        bytes.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<char>(value));
}

// The index writes them itself, but those of the scratch file come back through the system.
std::uint64_t ReadVarint(std::string_view bytes, std::size_t& next) {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        if (next == bytes.size() || shift > 63) {
            throw FileError(std::errc::io_error);
        }
        const auto byte = static_cast<unsigned char>(bytes[next++]);
        value |= std::uint64_t{byte & 0x7fU} << shift;
        if ((byte & 0x80U) == 0) {
            return value;
        }
    }
}

void ReadExactly(NativeFile& file, std::span<char> buffer) {
    while (!buffer.empty()) {
        const std::size_t count = file.ReadSome(buffer);
        if (count == 0) {
            throw FileError(std::errc::io_error);
        }
        buffer = buffer.subspan(count);
    }
}

// An empty block with room for its head. A tag's first block grows with its records, so that a subject of a
// few records holds a few bytes; once one has gone to the scratch file, the next fills the room it left. A
// block that grew on while the disk was full gives that room back.
void StartBlock(std::string& block) {
    if (block.capacity() > 2 * kBlockCapacity) {
        std::string().swap(block);
        block.reserve(kBlockCapacity);
    }
    block.assign(kHeadBytes, '\0');
}

}  // namespace

ReplayIndex::ReplayIndex(fs::path folder) : m_folder(std::move(folder)) {}

ReplayIndex::~ReplayIndex() {
    m_scratch.reset();
    m_scratchReader.reset();
    if (!m_scratchLeft.empty()) {
        std::error_code ignored;
        fs::remove(m_scratchLeft, ignored);
    }
}

void ReplayIndex::Note(const RecordPlace& place) {
    m_unconfirmed.push_back(place);
}

void ReplayIndex::Confirm(std::uint64_t size) {
    const auto beyond = std::ranges::find_if(
        m_unconfirmed, [size](const RecordPlace& place) { return place.offset + place.length > size; });
    for (auto place = m_unconfirmed.begin(); place != beyond; ++place) {
        Add(m_tags[place->tag], *place);
    }
    m_unconfirmed.erase(m_unconfirmed.begin(), beyond);
}

void ReplayIndex::CutBack(std::uint64_t size) {
    Confirm(size);
    m_unconfirmed.clear();
}

std::vector<RecordPlace> ReplayIndex::Places(int tag, int otherTag) {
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

void ReplayIndex::Add(Tagged& tagged, const RecordPlace& place) {
    if (tagged.block.empty()) {
        StartBlock(tagged.block);
        tagged.spillAt = kBlockBytes;
    }
    AppendVarint(tagged.block, place.offset - tagged.end);
    AppendVarint(tagged.block, place.length);
    tagged.end = place.offset + place.length;
    if (tagged.block.size() - kHeadBytes >= tagged.spillAt) {
        Spill(tagged);
    }
}

// The file is appended to, and cut back to where it was when a write fails half way, so a block lies where
// the file ended before it.
void ReplayIndex::Spill(Tagged& tagged) {
    const std::uint64_t bytes = tagged.block.size() - kHeadBytes;
    try {
        if (!m_scratch) {
            OpenScratch();
        }
        const std::uint64_t start = m_scratch->Size();
        std::memcpy(tagged.block.data(), &tagged.lastBlock, sizeof(std::uint64_t));
        std::memcpy(tagged.block.data() + sizeof(std::uint64_t), &bytes, sizeof(std::uint64_t));
        try {
            m_scratch->Write(tagged.block);
        } catch (const FileError&) {
            try {
                m_scratch->Truncate(start);
            } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): the next block lies past the rest
            }
            throw;
        }
        tagged.lastBlock = start + 1;
        tagged.spilledBytes += bytes;
        StartBlock(tagged.block);
        tagged.spillAt = kBlockBytes;
    } catch (const FileError&) {
        tagged.spillAt = bytes + kBlockBytes;
    }
}

// Its name is gone at once where the system lets an open file be removed, and until then is one that no
// other file has.
void ReplayIndex::OpenScratch() {
    constexpr int kNames = 1000;
    for (int number = 1; number <= kNames; ++number) {
        const fs::path path = m_folder / fmt::format(".replay-index.{}.tmp", number);
        try {
            m_scratch = std::make_unique<NativeFile>(path, NativeFile::Access::WriteNew);
        } catch (const FileError& error) {
            if (error.Code() != std::errc::file_exists) {
                throw;
            }
            continue;
        }
        try {
            m_scratchReader = std::make_unique<NativeFile>(path, NativeFile::Access::Read);
        } catch (const FileError&) {
            m_scratch.reset();
            std::error_code ignored;
            fs::remove(path, ignored);
            throw;
        }
        if (std::error_code notYet; !fs::remove(path, notYet)) {
            m_scratchLeft = path;
        }
        return;
    }
    throw FileError(std::errc::file_exists);
}

void ReplayIndex::Read(int tag, std::vector<RecordPlace>& places) {
    const auto tagged = m_tags.find(tag);
    if (tagged == m_tags.end()) {
        return;
    }
    const std::string bytes = ReadVarints(tagged->second);
    std::uint64_t end = 0;
    for (std::size_t next = 0; next < bytes.size();) {
        RecordPlace& place = places.emplace_back();
        place.offset = end + ReadVarint(bytes, next);
        place.length = ReadVarint(bytes, next);
        place.tag = tag;
        end = place.offset + place.length;
    }
}

// The blocks in the scratch file are read from the last one back, each into its place before the next.
std::string ReplayIndex::ReadVarints(const Tagged& tagged) {
    const std::string_view current =
        std::string_view(tagged.block).substr(std::min(tagged.block.size(), kHeadBytes));
    std::string bytes(tagged.spilledBytes + current.size(), '\0');
    std::ranges::copy(current, bytes.begin() + static_cast<std::ptrdiff_t>(tagged.spilledBytes));
    std::uint64_t before = tagged.spilledBytes;
    for (std::uint64_t block = tagged.lastBlock; block != 0;) {
        char head[kHeadBytes];
        m_scratchReader->Seek(block - 1);
        ReadExactly(*m_scratchReader, head);
        std::uint64_t length = 0;
        std::memcpy(&block, head, sizeof(std::uint64_t));
        std::memcpy(&length, head + sizeof(std::uint64_t), sizeof(std::uint64_t));
        if (length > before) {
            throw FileError(std::errc::io_error);
        }
        before -= length;
        ReadExactly(*m_scratchReader, std::span(bytes).subspan(before, length));
    }
    if (before != 0) {
        throw FileError(std::errc::io_error);
    }
    return bytes;
}

}  // namespace murvel
