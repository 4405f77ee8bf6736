// Text over byte streams: written with CR LF on every system, read with CR LF or LF. Faults throw FileError.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/io/byte_stream.h"
#include "foundation/io/file.h"

namespace murvel {

// Passes text straight on to the sink. A line feed gets a carriage return in front unless it has one.
class TextWriter {
public:
    explicit TextWriter(ByteSink& sink) : m_sink(sink) {}

    void Write(std::string_view text);
    void WriteLine(std::string_view text = {});
    void Flush() { m_sink.Flush(); }

private:
    ByteSink& m_sink;
};

// Lines of any length, without their line end. A last line need not have one.
class LineReader {
public:
    explicit LineReader(ByteSource& source) : m_source(source) {}

    // Nothing at the end of the data. The view is valid until the next call.
    std::optional<std::string_view> ReadLine();
    // Directly after ReadLine gave a line: the next call gives it again.
    void UnreadLine();
    // The number of lines handed out.
    int LineNumber() const { return m_lineNumber; }

private:
    bool Refill();

    ByteSource& m_source;
    std::string m_buffer;
    std::size_t m_lineStart = 0;
    std::size_t m_next = 0;
    std::size_t m_end = 0;
    int m_lineNumber = 0;
};

// A TextWriter with a file of its own.
class TextFileWriter : public TextWriter {
public:
    explicit TextFileWriter(const std::filesystem::path& path, WriteMode mode = WriteMode::Replace)
        : TextFileWriter(std::make_unique<FileWriter>(path, mode)) {}

    void Close() { m_file->Close(); }
    FileWriter& File() { return *m_file; }

private:
    explicit TextFileWriter(std::unique_ptr<FileWriter> file) : TextWriter(*file), m_file(std::move(file)) {}

    std::unique_ptr<FileWriter> m_file;
};

// A LineReader with a file of its own.
class TextFileReader : public LineReader {
public:
    explicit TextFileReader(const std::filesystem::path& path)
        : TextFileReader(std::make_unique<FileReader>(path)) {}

private:
    explicit TextFileReader(std::unique_ptr<FileReader> file) : LineReader(*file), m_file(std::move(file)) {}

    std::unique_ptr<FileReader> m_file;
};

}  // namespace murvel
