// The writer of the text format: nested blocks in braces, one entry per line, one TAB per level. It collects
// the file in memory, so that a failed save cannot leave half an export behind.
#pragma once

#include <string>
#include <string_view>

namespace murvel {

class QIVExportFile {
public:
    // The file so far, with CR LF line ends.
    std::string Bytes() const;

    void OpenBlock();
    void CloseBlock();
    // Begins a new line.
    void WriteKeyword(std::string_view keyword);
    // These two go on in the same line.
    void WriteToken(std::string_view text);
    void WriteQuoted(std::string_view text);
    void WriteSemicolon();
    // A "do" block, or nothing for an empty program.
    void WriteProgramText(std::string_view program);

    // Each writes one entry, also for an empty text; QIVImportFile has the matching readers.
    void WriteBoolOption(std::string_view keyword, bool value);
    void WriteIntOption(std::string_view keyword, int value);
    void WriteRealOption(std::string_view keyword, double value);
    // Read with ReadWordOption.
    void WriteWordOption(std::string_view keyword, std::string_view text);
    // Read with ReadTextOption. The second one makes the text one line where that keeps its meaning.
    void WriteTextOption(std::string_view keyword, std::string_view text);
    void WriteFlatTextOption(std::string_view keyword, std::string_view text);
    // Read with ReadStringOption. The second one keeps the lines of the text as lines of the file.
    void WriteStringOption(std::string_view keyword, std::string_view text);
    void WriteQuotedTextOption(std::string_view keyword, std::string_view text);

private:
    void WriteEntry(std::string_view keyword, std::string_view value);

    std::string m_text;
    // A line feed and the TABs of the current level.
    std::string m_newLine = "\n";
    bool m_needsBlank = false;
};

}  // namespace murvel
