/*
 * Builds test equipment from raw bytes and a pseudo-terminal: an uncompressed AVI clip made of
 * nested chunks, and a serial line whose far end the test holds. The clip is put together from the
 * inside outwards, because a chunk states the length of its data ahead of it. On the serial line,
 * the code under test opens the path that Device returns, and what Send writes to the master side
 * arrives there as input.
 */
#include "tests/clientview/support/lab_equipment.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "tests/support/bytes.h"

namespace murvel::test {
namespace {

std::string Chunk(std::string_view name, const std::string& data) {
    return Bytes().Raw(name).Int32(std::ssize(data)).Raw(data).Str();
}

std::string Words(std::initializer_list<int> words) {
    Bytes bytes;
    for (const int word : words) {
        bytes.Int32(word);
    }
    return bytes.Str();
}

}  // namespace

std::string GreenClip() {
    constexpr int kSide = 64;
    constexpr int kFrames = 10;
    // A row takes 64 * 3 = 192 bytes, a multiple of 4, so the rows need no padding. A side that
    // breaks this would need some.
    constexpr int kFrameBytes = kSide * kSide * 3;
    // Two 16-bit fields of the bitmap header, joined into one 32-bit word: the 1 for the planes is
    // in the low half, the 24 for the bits per pixel in the high half.
    constexpr int kOnePlaneOf24Bits = 24 << 16 | 1;
    std::string pixels;
    for (int pixel = 0; pixel < kSide * kSide; ++pixel) {
        pixels += Hex("00 FF 00");
    }
    std::string frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        frames += Chunk("00db", pixels);
    }
    const std::string stream =
        Chunk("strh", "vids" + Words({0, 0, 0, 0, 1, kFrames, 0, kFrames, kFrameBytes, 0, 0, 0, 0})) +
        Chunk("strf", Words({40, kSide, kSide, kOnePlaneOf24Bits, 0, kFrameBytes, 0, 0, 0, 0}));
    const std::string header =
        Chunk("avih", Words({100'000, 0, 0, 0, kFrames, 0, 1, kFrameBytes, kSide, kSide, 0, 0, 0, 0})) +
        Chunk("LIST", "strl" + stream);
    return Chunk("RIFF", "AVI " + Chunk("LIST", "hdrl" + header) + Chunk("LIST", "movi" + frames));
}

ResponseBox::ResponseBox() : m_terminal(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (m_terminal < 0 || unlockpt(m_terminal) != 0) {
        throw std::runtime_error("There is no pseudo-terminal.");
    }
}

ResponseBox::~ResponseBox() {
    close(m_terminal);
}

std::string ResponseBox::Device() const {
    std::array<char, 64> name{};
    if (ptsname_r(m_terminal, name.data(), name.size()) != 0) {
        throw std::runtime_error("the pseudo-terminal has no name");
    }
    return name.data();
}

void ResponseBox::Send(std::string_view bytes) const {
    // A partial write counts as a failure too.
    if (write(m_terminal, bytes.data(), bytes.size()) != std::ssize(bytes)) {
        throw std::runtime_error("The pseudo-terminal takes no bytes.");
    }
}

}  // namespace murvel::test
