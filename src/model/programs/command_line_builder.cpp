#include "model/programs/command_line_builder.h"

namespace murvel {

void CommandLineBuilder::AppendSyntax(std::string_view text) {
    for (const char c : text) {
        if (c == '"') {
            DoubleLiteralBackslashes();
            const bool escaped = m_backslashes % 2 == 1;
            m_inQuotes = escaped ? m_inQuotes : !m_inQuotes;
        }
        Append(c);
    }
}

void CommandLineBuilder::AppendValue(std::string_view value) {
    if (!m_inQuotes) {
        AppendSyntax(value);
        return;
    }
    // A backslash in front of the value, as in "results\<Name|1>", escapes nothing either.
    m_literalBackslashes = m_backslashes;
    for (const char c : value) {
        if (c == '"') {
            DoubleLiteralBackslashes();
            Append('\\');
        }
        Append(c);
        m_literalBackslashes = m_backslashes;
    }
}

void CommandLineBuilder::Append(char c) {
    m_text += c;
    if (c == '\\') {
        ++m_backslashes;
    } else {
        m_backslashes = m_literalBackslashes = 0;
    }
}

void CommandLineBuilder::DoubleLiteralBackslashes() {
    m_text.append(m_literalBackslashes, '\\');
    m_backslashes += m_literalBackslashes;
}

}  // namespace murvel
