/*
 * Writes text with its line ends made CR LF, and cuts a byte source into lines. The reader keeps
 * its unread bytes between m_next and m_end of one buffer, which Refill shifts and fills whenever
 * no line feed is left in them.
 */
#include "foundation/io/text_stream.h"

#include <algorithm>
#include <span>

#include "foundation/text/text.h"

namespace murvel {
namespace {

constexpr std::size_t kReadSize = std::size_t{64} * 1024;

}  // namespace

void TextWriter::Write(std::string_view text) {
    if (text.find('\n') == std::string_view::npos) {
        m_sink.Write(text);
    } else {
        m_sink.Write(ToCrLf(text));
    }
}

void TextWriter::WriteLine(std::string_view text) {
    Write(text);
    m_sink.Write("\r\n");
}

std::optional<std::string_view> LineReader::ReadLine() {
    const auto unread = [this] { return std::string_view(m_buffer.data() + m_next, m_end - m_next); };
    std::size_t lineFeed = unread().find('\n');
    while (lineFeed == std::string_view::npos) {
        const std::size_t searched = unread().size();
        if (!Refill()) {
            break;
        }
        // Only new bytes are searched. The offset still fits after Refill has moved the data,
        // since it counts from m_next.
        lineFeed = unread().find('\n', searched);
    }
    if (unread().empty()) {
        return std::nullopt;
    }

    std::string_view line = unread().substr(0, lineFeed);
    m_lineStart = m_next;
    // A last line without a line feed would end one past the data, hence the limit.
    m_next = std::min(m_next + line.size() + 1, m_end);
    ++m_lineNumber;
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

void LineReader::UnreadLine() {
    // Works because ReadLine refills only before it sets m_lineStart, so the line still lies
    // there.
    m_next = m_lineStart;
    --m_lineNumber;
}

// Moves the unread rest to the front and reads behind it.
bool LineReader::Refill() {
    if (m_next > 0) {
        std::copy(m_buffer.data() + m_next, m_buffer.data() + m_end, m_buffer.data());
        m_end -= m_next;
        m_next = 0;
    }
    // Full even after the move, so one unfinished line fills the buffer: it grows from 0 to 65,536
    // bytes, then doubles.
    if (m_end == m_buffer.size()) {
        m_buffer.resize(std::max(kReadSize, 2 * m_end));
    }
    const std::size_t count = m_source.ReadSome(std::span(m_buffer).subspan(m_end));
    m_end += count;
    return count > 0;
}

}  // namespace murvel
