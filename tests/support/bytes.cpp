/*
 * Helps tests to write down, build and print binary data. Hex and ToHex convert between bytes and
 * readable notation, while Bytes puts fields together in a chain of calls. Its numbers are stored
 * with the lowest byte first, whatever the machine's own order. FailingSink imitates a disk that
 * fills up.
 */
#include "tests/support/bytes.h"

#include <bit>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/text/text.h"

namespace murvel::test {

// Takes pairs of hex digits and quoted text, with or without spaces between: 01 'AB' FF gives the
// bytes 01 41 42 FF.
std::string Hex(std::string_view notation) {
    std::string bytes;
    while (!(notation = TrimLeft(notation)).empty()) {
        if (notation.starts_with('\'')) {
            notation.remove_prefix(1);
            bytes += TakeUntil(notation, '\'');
            continue;
        }
        const std::string pair(notation.substr(0, 2));
        std::size_t digits = 0;
        bytes += static_cast<char>(std::stoi(pair, &digits, 16));
        // A single digit, as in "1g", is read as far as it goes, so the count has to reveal it.
        if (digits != 2) {
            throw std::invalid_argument("Not a pair of hex digits: " + pair);
        }
        notation.remove_prefix(digits);
    }
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    // As plain char, FF could be negative and print with a minus sign.
    const std::vector<unsigned char> values(bytes.begin(), bytes.end());
    return fmt::format("{:02X}", fmt::join(values, " "));
}

Bytes& Bytes::Raw(std::string_view bytes) {
    m_bytes += bytes;
    return *this;
}

Bytes& Bytes::Byte(int value) {
    return LittleEndian(value, 1);
}

Bytes& Bytes::Int16(int value) {
    return LittleEndian(value, 2);
}

Bytes& Bytes::Int32(std::int64_t value) {
    return LittleEndian(value, 4);
}

Bytes& Bytes::Int64(std::int64_t value) {
    return LittleEndian(value, 8);
}

Bytes& Bytes::Float(float value) {
    return Int32(std::bit_cast<std::int32_t>(value));
}

Bytes& Bytes::Double(double value) {
    return Int64(std::bit_cast<std::int64_t>(value));
}

Bytes& Bytes::Text(std::string_view text) {
    const int length = static_cast<int>(text.size());
    // Up to 254 one byte holds the length. From 255 on, FF comes first and then two bytes: 300
    // gives FF 2C 01.
    return (length < 0xFF ? Byte(length) : Byte(0xFF).Int16(length)).Raw(text);
}

Bytes& Bytes::Tag(std::string_view storedName) {
    return Byte(0).Text(storedName);
}

Bytes& Bytes::Null() {
    return Byte(1);
}

Bytes& Bytes::LittleEndian(std::uint64_t value, int width) {
    for (; width > 0; --width, value >>= 8) {
        // The cast keeps the low eight bits: 0x0102 in two bytes gives 02 01, and -2 gives FE FF.
        m_bytes += static_cast<char>(value);
    }
    return *this;
}

void FailingSink::Write(std::string_view bytes) {
    // What still fits is written before the error: with room for 5, writes of 3 and 4 bytes store
    // 3 and 2, and the second throws.
    const std::string_view fitting = bytes.substr(0, m_capacity);
    m_capacity -= fitting.size();
    MemorySink::Write(fitting);
    if (fitting.size() < bytes.size()) {
        throw FileError(std::errc::no_space_on_device);
    }
}

}  // namespace murvel::test
