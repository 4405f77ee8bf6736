// Where bytes come from and go to: memory, a file or a socket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace murvel {

// The base of FileError and ArchiveError, for those who abandon a stream whatever went wrong.
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file or socket could not be opened, read or written. what() is the system's reason, without the path.
class FileError : public StreamError {
public:
    explicit FileError(std::error_code code) : StreamError(code.message()), m_code(code) {}
    explicit FileError(std::errc code) : FileError(std::make_error_code(code)) {}

    // Compares with std::errc. A file that another writer holds gives device_or_resource_busy.
    std::error_code Code() const { return m_code; }

private:
    std::error_code m_code;
};

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Fills the start of the buffer with what is there, and returns the count: 0 only at the end. Throws
    // FileError.
    virtual std::size_t ReadSome(std::span<char> buffer) = 0;
    // Told by a reader that holds room for so many of the bytes still to come, such as a long text made
    // whole once half of it has come, so that a source that counts what its records hold can count that too.
    virtual void NoteRoomAhead(std::uint64_t /*bytes*/) {}
};

class ByteSink {
public:
    virtual ~ByteSink() = default;

    // Takes all the bytes or throws FileError.
    virtual void Write(std::string_view bytes) = 0;
    // Hands what is buffered to the operating system or throws FileError.
    virtual void Flush() {}
};

// Reads bytes that the caller keeps alive.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : m_rest(bytes) {}

    std::size_t ReadSome(std::span<char> buffer) override {
        const std::size_t count = m_rest.copy(buffer.data(), buffer.size());
        m_rest.remove_prefix(count);
        return count;
    }

private:
    std::string_view m_rest;
};

class MemorySink : public ByteSink {
public:
    void Write(std::string_view bytes) override { m_bytes += bytes; }

    const std::string& Bytes() const { return m_bytes; }
    // Hands the bytes over and starts empty again.
    std::string Take() { return std::exchange(m_bytes, {}); }

private:
    std::string m_bytes;
};

}  // namespace murvel
