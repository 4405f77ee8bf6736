/*
 * Turns 8-bit texts into paragraphs of UTF-8 runs, and such paragraphs back into bare words. The
 * first characters of a text decide whether it goes through the RTF reader or is merely split into
 * lines.
 */
#include "client/text/rich_text.h"

#include "client/text/rtf_reader.h"
#include "foundation/app/app.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

constexpr std::string_view kRichTextMark = "{\\rtf";

// Treatments are laid out against this rule: wherever they stand, "\ql" beats "\qr", which beats "\qc".
std::optional<RichAlignment> FindAlignment(std::string_view text) {
    constexpr std::pair<std::string_view, RichAlignment> kMarks[] = {
        {"\\ql", RichAlignment::Left}, {"\\qr", RichAlignment::Right}, {"\\qc", RichAlignment::Center}};
    for (const auto& [mark, alignment] : kMarks) {
        if (text.find(mark) != std::string_view::npos) {
            return alignment;
        }
    }
    return std::nullopt;
}

}  // namespace

bool IsRichText(std::string_view text) {
    return text.starts_with(kRichTextMark);
}

RichText ReadRichText(std::string_view text) {
    const QIVApp& app = GetTheApp();
    // Decoded first, because the second byte of a Japanese or Chinese character may be that of "\", "{" or
    // "}".
    const std::string utf8 = app.ToUtf8(text);
    // Bytes escaped as hex digits are untouched by the decoding above. The reader decodes them
    // itself and needs the code pages for that.
    return {.paragraphs = ReadRtfParagraphs(utf8, app.World().codePages, app.CodePage()),
            .alignment = FindAlignment(utf8)};
}

RichText ReadPlainText(std::string_view text) {
    // A CR that ToLf leaves ends a line too. The string must outlive the loop, whose views point
    // into it.
    const std::string lines = ReplaceAll(ToLf(GetTheApp().ToUtf8(text)), "\r", "\n");
    RichText result;
    for (const std::string_view line : Split(lines, '\n')) {
        result.paragraphs.push_back({.runs = {{.text = std::string(line)}}});
    }
    return result;
}

RichText ReadLabelText(std::string_view text) {
    return IsRichText(text) ? ReadRichText(text) : ReadPlainText(text);
}

std::string JoinRuns(const RichText& text) {
    std::vector<std::string> lines;
    for (const Paragraph& paragraph : text.paragraphs) {
        std::string& line = lines.emplace_back();
        for (const TextRun& run : paragraph.runs) {
            line += run.text;
        }
    }
    // Line breaks within a run become LF as well, just like paragraph ends.
    return ReplaceAll(Join(lines, "\n"), kLineSeparator, "\n");
}

std::string PlainTextOf(std::string_view text) {
    // Characters that the code page lacks can't survive the way back from UTF-8.
    return IsRichText(text) ? GetTheApp().FromUtf8Lossy(ToCrLf(JoinRuns(ReadRichText(text))))
                            : std::string(text);
}

}  // namespace murvel
