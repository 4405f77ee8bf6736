// Joins an experimenter's command line with values that subjects may have typed, so that SplitCommandLine
// finds a value that stands between double quotes unchanged and inside its one argument.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace murvel {

class CommandLineBuilder {
public:
    // Its quotes and backslashes keep their meaning.
    void AppendSyntax(std::string_view text);

    // Outside quotes it is syntax too: there it may be meant to bring several arguments.
    void AppendValue(std::string_view value);

    const std::string& Text() const { return m_text; }

private:
    void Append(char c);
    void DoubleLiteralBackslashes();

    std::string m_text;
    bool m_inQuotes = false;
    // The backslashes at the end of the text, and how many of those must stay literal if a quote follows.
    std::size_t m_backslashes = 0;
    std::size_t m_literalBackslashes = 0;
};

}  // namespace murvel
