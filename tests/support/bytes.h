// Writing out expected bytes by hand, and streams that misbehave.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/io/byte_stream.h"
#include "foundation/objects/archive.h"

namespace murvel::test {

// Hex("00 09 'QIVObject'"): pairs of hex digits, with plain characters between single quotes.
std::string Hex(std::string_view notation);
// "00 09 51": compare ToHex(actual) with ToHex(expected) to get a readable failure.
std::string ToHex(std::string_view bytes);

// Builds a stream without the archive's help: Bytes().Tag("QIVChecker").Text("x > 0").Int32(1).Str().
class Bytes {
public:
    Bytes& Raw(std::string_view bytes);
    Bytes& Byte(int value);
    Bytes& Int16(int value);
    Bytes& Int32(std::int64_t value);
    Bytes& Int64(std::int64_t value);
    Bytes& Float(float value);
    Bytes& Double(double value);
    // A text of fewer than 65534 bytes with its length in front.
    Bytes& Text(std::string_view text);
    // The start of a tagged record, and the null record.
    Bytes& Tag(std::string_view storedName);
    Bytes& Null();

    const std::string& Str() const { return m_bytes; }

private:
    Bytes& LittleEndian(std::uint64_t value, int width);

    std::string m_bytes;
};

// The cause of the ArchiveError that `action` throws, or nothing when it throws none.
template <typename Action>
std::optional<ArchiveError::Cause> ArchiveFailure(Action action) {
    try {
        action();
    } catch (const ArchiveError& error) {
        return error.GetCause();
    }
    return std::nullopt;
}

// Takes so many bytes, then fails like a full disk.
class FailingSink : public MemorySink {
public:
    explicit FailingSink(std::size_t capacity = 0) : m_capacity(capacity) {}

    void Write(std::string_view bytes) override;

private:
    std::size_t m_capacity;
};

// Hands out one byte at a time, like a slow connection.
class TricklingSource : public MemorySource {
public:
    using MemorySource::MemorySource;

    std::size_t ReadSome(std::span<char> buffer) override { return MemorySource::ReadSome(buffer.first(1)); }
};

}  // namespace murvel::test
