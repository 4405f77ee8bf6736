// The reader of the text format: words, numbers, quoted texts, entries and program blocks. It shows the first
// error with its line number; from then on the file seems to have ended, so every caller runs out quietly.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace murvel {

class QIVImportFile {
public:
    // Takes the whole file, with CR LF or LF line ends.
    explicit QIVImportFile(std::string_view bytes);

    // What may stand between two tokens.
    static constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    // What a name may consist of to be written without quotes.
    static bool IsNameCharacter(char c);

    // Letters, digits, "_", ".", "%" and indexes in square brackets. Enclosing quotes are dropped.
    std::optional<std::string> ReadWord();
    // Consumes the next character even if that is no quote.
    std::optional<std::string> ReadQuotedString();
    std::optional<int> ReadInt();
    // The word or the quoted text before a "{". Empty when there is none.
    std::string ReadName();
    // The text up to the next "{", which is consumed. A quoted text may hold braces and comes without its
    // quotes; any other text comes trimmed.
    std::optional<std::string> ReadHeading();
    // Consumes the delimiter too. Nothing when the file ends first.
    std::optional<std::string> ReadUntil(char delimiter);
    // A program in braces, without the indentation of the file and with CR LF line ends.
    std::optional<std::string> ReadBlock();

    // These skip white space and report nothing.
    bool TryReadOpenBrace() { return TryRead('{'); }
    bool TryReadCloseBrace() { return TryRead('}'); }
    bool TryReadSemicolon() { return TryRead(';'); }
    bool AtEnd();

    // Each reads "=", a value and ";" after the caller has read the keyword, and reports what is wrong.
    std::optional<bool> ReadBoolOption(std::string_view keyword);
    std::optional<int> ReadIntOption(std::string_view keyword);
    std::optional<double> ReadRealOption(std::string_view keyword);
    // One word, as for the value of an enumeration.
    std::optional<std::string> ReadChoiceOption(std::string_view keyword);
    // Mostly one word, such as a table name, but it may be empty, an expression or quoted. It ends with its
    // line.
    std::optional<std::string> ReadWordOption(std::string_view keyword);
    // Everything up to the ";", trimmed. Quotes belong to the text, unless they are there to protect a ";".
    std::optional<std::string> ReadTextOption(std::string_view keyword);
    std::optional<std::string> ReadStringOption(std::string_view keyword);

    // Shows "ERROR on line ...", unless an error was shown before.
    void ReportError(std::string_view message);
    bool HasFailed() const { return m_failed; }

private:
    // NUL at the end.
    char Peek();
    char GetChar();
    std::string_view Rest() const { return std::string_view(m_text).substr(m_position); }
    std::string_view Take(std::size_t count);
    void SkipWhiteSpace();
    void BeginToken();
    bool TryRead(char wanted);
    bool Expect(char wanted, std::string_view problem, std::string_view keyword);

    std::string_view ReadWordCharacters();
    std::string ReadNumberText();
    std::optional<double> ReadReal();
    std::optional<bool> ReadBool();
    std::optional<std::string> ReadLineValue();
    std::optional<std::string_view> PeekQuotedBefore(char follower) const;

    template <typename T>
    std::optional<T> ReadOption(std::string_view keyword, std::optional<T> (QIVImportFile::*readValue)());

    std::string m_text;
    std::size_t m_position = 0;
    // How many characters have been looked at, now and when the last token began. The latter gives the line
    // of an error, which for a word that stands first on its line is therefore the line before.
    std::size_t m_seen = 0;
    std::size_t m_seenAtToken = 0;
    bool m_failed = false;
};

}  // namespace murvel
