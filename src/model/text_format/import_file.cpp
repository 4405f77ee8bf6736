#include "model/text_format/import_file.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"
#include "model/text_format/program_block.h"

namespace murvel {
namespace {

constexpr std::string_view kMissingEquals = "missing = after: ";
constexpr std::string_view kMissingSemicolon = "missing semicolon after: ";

bool IsWordCharacter(char c) {
    return QIVImportFile::IsNameCharacter(c) || c == '"' || c == '[' || c == ']';
}

bool IsSign(char c) {
    return c == '+' || c == '-';
}

std::string_view WithoutQuotes(std::string_view text) {
    if (text.starts_with('"') && text.ends_with('"')) {
        return text.substr(1, std::max<std::size_t>(text.size(), 2) - 2);
    }
    return text;
}

// Correctly rounded, unlike ParseNumber, so that a real comes back as it was written.
std::optional<double> ParseReal(std::string_view text) {
    const std::optional<double> roughly = text.empty() ? std::nullopt : ParseNumber(text);
    if (!roughly) {
        return ParseNonFinite(text);
    }
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double value = *roughly;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

QIVImportFile::QIVImportFile(std::string_view bytes) : m_text(ReplaceAll(bytes, "\r\n", "\n")) {}

bool QIVImportFile::IsNameCharacter(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '%';
}

char QIVImportFile::Peek() {
    if (m_position == m_text.size()) {
        return '\0';
    }
    m_seen = std::max(m_seen, m_position + 1);
    return m_text[m_position];
}

// A NUL in the file is never consumed: reading stops there as it does at the end.
char QIVImportFile::GetChar() {
    const char c = Peek();
    if (c != '\0') {
        ++m_position;
    }
    return c;
}

std::string_view QIVImportFile::Take(std::size_t count) {
    const std::string_view taken = Rest().substr(0, count);
    m_position += taken.size();
    m_seen = std::max(m_seen, m_position);
    return taken;
}

void QIVImportFile::SkipWhiteSpace() {
    while (IsSpace(Peek())) {
        ++m_position;
    }
}

void QIVImportFile::BeginToken() {
    m_seenAtToken = m_seen;
    SkipWhiteSpace();
}

bool QIVImportFile::TryRead(char wanted) {
    SkipWhiteSpace();
    if (Peek() != wanted) {
        return false;
    }
    ++m_position;
    return true;
}

bool QIVImportFile::Expect(char wanted, std::string_view problem, std::string_view keyword) {
    if (TryRead(wanted)) {
        return true;
    }
    ReportError(fmt::format("{}{}", problem, keyword));
    return false;
}

bool QIVImportFile::AtEnd() {
    BeginToken();
    return Rest().empty();
}

std::string_view QIVImportFile::ReadWordCharacters() {
    const std::string_view rest = Rest();
    std::size_t length = 0;
    int brackets = 0;
    for (char c = Peek(); IsWordCharacter(c) || (brackets > 0 && (c == ' ' || c == ',')); c = Peek()) {
        if (c == '[') {
            ++brackets;
        } else if (c == ']' && brackets > 0) {
            --brackets;
        }
        ++m_position;
        ++length;
    }
    return rest.substr(0, length);
}

std::optional<std::string> QIVImportFile::ReadWord() {
    BeginToken();
    const std::string_view word = WithoutQuotes(ReadWordCharacters());
    return word.empty() ? std::nullopt : std::optional<std::string>(word);
}

std::optional<std::string> QIVImportFile::ReadQuotedString() {
    BeginToken();
    if (GetChar() != '"') {
        return std::nullopt;
    }
    std::string escaped;
    for (char c = GetChar(); c != '"'; c = GetChar()) {
        if (c == '\0') {
            return std::nullopt;
        }
        escaped += c;
        if (c == '\\') {
            escaped += GetChar();
        } else if (c == '\n') {
            SkipWhiteSpace();
        }
    }
    return UnescapeText(escaped);
}

// The inside of a quoted text, if one stands here, ends on this line and has `follower` after it.
std::optional<std::string_view> QIVImportFile::PeekQuotedBefore(char follower) const {
    const std::string_view rest = Rest();
    const std::size_t length = StringLiteralLength(rest);
    if (length == 0 || !TrimLeft(rest.substr(length)).starts_with(follower)) {
        return std::nullopt;
    }
    return rest.substr(1, length - 2);
}

std::optional<std::string> QIVImportFile::ReadUntil(char delimiter) {
    std::string text;
    for (char c = GetChar(); c != delimiter; c = GetChar()) {
        if (c == '\0') {
            return std::nullopt;
        }
        text += c;
    }
    return text;
}

std::string QIVImportFile::ReadName() {
    SkipWhiteSpace();
    return (PeekQuotedBefore('{') ? ReadQuotedString() : ReadWord()).value_or("");
}

std::optional<std::string> QIVImportFile::ReadHeading() {
    SkipWhiteSpace();
    if (PeekQuotedBefore('{')) {
        std::optional<std::string> heading = ReadQuotedString();
        return TryReadOpenBrace() ? heading : std::nullopt;
    }
    const std::optional<std::string> heading = ReadUntil('{');
    return heading ? std::optional<std::string>(WithoutQuotes(Trim(*heading))) : std::nullopt;
}

std::optional<std::string> QIVImportFile::ReadBlock() {
    if (!TryReadOpenBrace()) {
        return std::nullopt;
    }
    const std::optional<std::size_t> length = FindEndOfProgram(Rest());
    if (!length) {
        return std::nullopt;
    }
    std::string program = UnindentProgram(Take(*length));
    TryReadCloseBrace();
    return program;
}

// A word that may have a sign in front and another in its exponent.
std::string QIVImportFile::ReadNumberText() {
    BeginToken();
    std::string text;
    if (IsSign(Peek())) {
        text += GetChar();
    }
    text += ReadWordCharacters();
    if ((text.ends_with('e') || text.ends_with('E')) && IsSign(Peek())) {
        text += GetChar();
        text += ReadWordCharacters();
    }
    return std::string(WithoutQuotes(text));
}

std::optional<int> QIVImportFile::ReadInt() {
    return ParseLeadingInteger(ReadNumberText());
}

std::optional<double> QIVImportFile::ReadReal() {
    const std::string text = ReadNumberText();
    return text.size() == 1 && IsSign(text.front()) ? std::nullopt : ParseReal(text);
}

std::optional<bool> QIVImportFile::ReadBool() {
    const std::optional<std::string> word = ReadWord();
    if (word != BoolText(true) && word != BoolText(false)) {
        return std::nullopt;
    }
    return word == BoolText(true);
}

std::optional<std::string> QIVImportFile::ReadLineValue() {
    BeginToken();
    if (PeekQuotedBefore(';')) {
        return ReadQuotedString();
    }
    constexpr std::string_view kEnds(";\n\0", 3);
    return std::string(Trim(Take(Rest().find_first_of(kEnds))));
}

template <typename T>
std::optional<T> QIVImportFile::ReadOption(std::string_view keyword,
                                           std::optional<T> (QIVImportFile::*readValue)()) {
    if (!Expect('=', kMissingEquals, keyword)) {
        return std::nullopt;
    }
    std::optional<T> value = (this->*readValue)();
    if (!value) {
        ReportError(fmt::format("value cannot be read: {}", keyword));
        return std::nullopt;
    }
    return Expect(';', kMissingSemicolon, keyword) ? value : std::nullopt;
}

std::optional<bool> QIVImportFile::ReadBoolOption(std::string_view keyword) {
    return ReadOption(keyword, &QIVImportFile::ReadBool);
}

std::optional<int> QIVImportFile::ReadIntOption(std::string_view keyword) {
    return ReadOption(keyword, &QIVImportFile::ReadInt);
}

std::optional<double> QIVImportFile::ReadRealOption(std::string_view keyword) {
    return ReadOption(keyword, &QIVImportFile::ReadReal);
}

std::optional<std::string> QIVImportFile::ReadChoiceOption(std::string_view keyword) {
    return ReadOption(keyword, &QIVImportFile::ReadWord);
}

std::optional<std::string> QIVImportFile::ReadWordOption(std::string_view keyword) {
    return ReadOption(keyword, &QIVImportFile::ReadLineValue);
}

std::optional<std::string> QIVImportFile::ReadStringOption(std::string_view keyword) {
    return ReadOption(keyword, &QIVImportFile::ReadQuotedString);
}

std::optional<std::string> QIVImportFile::ReadTextOption(std::string_view keyword) {
    if (!Expect('=', kMissingEquals, keyword)) {
        return std::nullopt;
    }
    SkipWhiteSpace();
    const std::optional<std::string_view> quoted = PeekQuotedBefore(';');
    if (quoted && quoted->find(';') != std::string_view::npos) {
        std::optional<std::string> text = ReadQuotedString();
        return Expect(';', kMissingSemicolon, keyword) ? text : std::nullopt;
    }
    const std::optional<std::string> text = ReadUntil(';');
    return text ? std::optional<std::string>(Trim(*text)) : std::nullopt;
}

void QIVImportFile::ReportError(std::string_view message) {
    if (m_failed) {
        return;
    }
    m_failed = true;
    m_position = m_text.size();
    const std::string_view seen = std::string_view(m_text).substr(0, m_seenAtToken);
    ShowMessage(fmt::format("ERROR on line {}: {}", std::ranges::count(seen, '\n') + 1, message));
}

}  // namespace murvel
