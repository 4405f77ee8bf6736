// Cuts a text into the tokens of grammar.yy. The rules are in scanner.l.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/language/parse.h"
#include "calc/language/syntax/grammar.h"

namespace murvel::syntax {

class Scanner {
public:
    Scanner(std::string_view text, std::vector<ParseError>& errors);
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    Parser::symbol_type ScanToken() { return Match(m_flex); }

    // The line that the scanner has reached, which may be past the token that the parser is working on.
    int Line() const { return m_line; }

    // Filled in place, since GCC 12 at -O3 wrongly warns of an overflow when a whole ParseError is moved in.
    void AddError(std::string message) {
        ParseError& error = m_errors.emplace_back();
        error.message = std::move(message);
        error.line = m_line;
    }

    // True when a faulty string literal ended the input early, so that what was read is not the whole text.
    bool WasCutShort() const { return m_cutShort; }

private:
    Parser::symbol_type Match(void* yyscanner);
    Parser::symbol_type RefuseLiteral(std::string message);
    static Parser::symbol_type Word(std::string_view word);

    void* m_flex = nullptr;
    std::vector<ParseError>& m_errors;
    std::string m_literal;
    int m_line = 1;
    bool m_cutShort = false;
};

}  // namespace murvel::syntax
