#include "model/text_format/export_file.h"

#include "foundation/text/numbers.h"
#include "foundation/text/text.h"
#include "model/text_format/import_file.h"

namespace murvel {
namespace {

std::string Quoted(std::string_view text) {
    return '"' + EscapeText(text) + '"';
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

std::string QIVExportFile::Bytes() const {
    // Not ToCrLf: the reader takes one CR off every line, and a text's own CR has to survive that.
    return ReplaceAll(m_text, "\n", "\r\n");
}

void QIVExportFile::OpenBlock() {
    m_text += '{';
    m_newLine += '\t';
    m_needsBlank = false;
}

void QIVExportFile::CloseBlock() {
    if (m_newLine.ends_with('\t')) {
        m_newLine.pop_back();
    }
    m_text += m_newLine;
    m_text += '}';
    m_needsBlank = false;
}

void QIVExportFile::WriteKeyword(std::string_view keyword) {
    m_text += m_newLine;
    m_text += keyword;
    m_needsBlank = true;
}

void QIVExportFile::WriteToken(std::string_view text) {
    if (m_needsBlank) {
        m_text += ' ';
    }
    m_text += text;
    m_needsBlank = true;
}

void QIVExportFile::WriteQuoted(std::string_view text) {
    WriteToken(Quoted(text));
}

void QIVExportFile::WriteSemicolon() {
    m_text += ';';
    m_needsBlank = false;
}

void QIVExportFile::WriteProgramText(std::string_view program) {
    if (program.empty()) {
        return;
    }
    WriteKeyword("do");
    OpenBlock();
    m_text += m_newLine;
    m_text += ReplaceAll(ReplaceAll(program, "\r", ""), "\n", m_newLine);
    CloseBlock();
}

void QIVExportFile::WriteBoolOption(std::string_view keyword, bool value) {
    WriteEntry(keyword, BoolText(value));
}

void QIVExportFile::WriteIntOption(std::string_view keyword, int value) {
    WriteEntry(keyword, std::to_string(value));
}

void QIVExportFile::WriteRealOption(std::string_view keyword, double value) {
    WriteEntry(keyword, FormatReal(value));
}

void QIVExportFile::WriteWordOption(std::string_view keyword, std::string_view text) {
    if (text.find_first_of(";\r\n") != std::string_view::npos || TrimLeft(text).starts_with('"')) {
        WriteStringOption(keyword, text);
    } else {
        WriteEntry(keyword, text);
    }
}

void QIVExportFile::WriteTextOption(std::string_view keyword, std::string_view text) {
    if (Contains(text, ";")) {
        WriteStringOption(keyword, text);
    } else {
        WriteEntry(keyword, text);
    }
}

void QIVExportFile::WriteFlatTextOption(std::string_view keyword, std::string_view text) {
    // On one line, a comment would swallow the lines after it.
    if (Contains(text, "//")) {
        WriteTextOption(keyword, text);
    } else {
        WriteTextOption(keyword, FlattenText(text));
    }
}

void QIVExportFile::WriteStringOption(std::string_view keyword, std::string_view text) {
    WriteEntry(keyword, Quoted(text));
}

void QIVExportFile::WriteQuotedTextOption(std::string_view keyword, std::string_view text) {
    std::string value = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        const std::size_t breakLength = rest.starts_with("\r\n") ? 2 : rest.starts_with('\n') ? 1 : 0;
        if (breakLength == 0) {
            if (rest.front() == '"' || rest.front() == '\\') {
                value += '\\';
            }
            value += rest.front();
            continue;
        }
        // The reader skips the white space after a real line break, but not after an escaped one.
        if (rest.size() > breakLength && QIVImportFile::IsSpace(rest[breakLength])) {
            value += EscapeText(rest.substr(0, breakLength));
        } else {
            value += rest.substr(0, breakLength - 1);
            value += m_newLine;
        }
        i += breakLength - 1;
    }
    WriteEntry(keyword, value + '"');
}

void QIVExportFile::WriteEntry(std::string_view keyword, std::string_view value) {
    WriteKeyword(keyword);
    m_text += " = ";
    m_text += value;
    WriteSemicolon();
}

}  // namespace murvel
