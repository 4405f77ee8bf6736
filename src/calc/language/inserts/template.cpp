#include "calc/language/inserts/template.h"

#include <algorithm>
#include <utility>

#include "calc/language/parse.h"
#include "foundation/app/entry.h"
#include "foundation/scope_guard.h"
#include "foundation/text/text.h"

namespace murvel::inserts {
namespace {

constexpr std::string_view kLayoutNames[] = {"text", "radio", "radiosequence", "button"};

std::optional<CCalcExpression> Compile(std::string_view text) {
    const auto tree = ParseExpression(text, Report::Quiet);
    return tree ? std::optional(*tree) : std::nullopt;
}

bool IsReadable(const Format& format) {
    const Layout* layout = std::get_if<Layout>(&format);
    return layout ? layout->complete : !std::holds_alternative<UnreadableFormat>(format);
}

bool IsReadable(const Template& text) {
    return text.inserts.empty() || IsReadable(text.inserts.back().format);
}

class Reader {
public:
    explicit Reader(std::string_view text) : m_rest(text) {}

    // Up to the closing quote, or to the end when there is none.
    Template ReadText(std::optional<char> quote) {
        Template text;
        text.literals.emplace_back();
        while (!m_rest.empty() && IsReadable(text)) {
            const char next = m_rest.front();
            m_rest.remove_prefix(1);
            const bool special = next == '<' || next == quote;
            if (!special || Take(next)) {
                text.literals.back() += next;
            } else if (next == '<') {
                text.inserts.push_back(ReadInsert());
                text.literals.emplace_back();
            } else {
                break;
            }
        }
        return text;
    }

    // From after the "!" to after the ">".
    Layout ReadLayout() {
        const ScopedValue deeper(m_depth, m_depth + 1);
        Layout layout;
        const std::optional<std::string_view> name = TakeUpTo(':');
        if (!name || std::ranges::count(kLayoutNames, Trim(*name)) == 0 || m_depth > kMaxLayoutDepth) {
            return layout;
        }
        while (!TakeAfterBlanks('>')) {
            if (!ReadLayoutEntry(layout)) {
                return layout;
            }
            TakeAfterBlanks(';');
        }
        layout.complete = true;
        return layout;
    }

    bool TakeAfterBlanks(char wanted) {
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(" \t\n\r"), m_rest.size()));
        return Take(wanted);
    }

private:
    // From after the "<".
    Insert ReadInsert() {
        Insert insert;
        const std::optional<std::string_view> expression = TakeUpTo('|');
        if (!expression || !TrimLeft(*expression).empty()) {
            insert.expression = expression ? Compile(*expression) : std::nullopt;
            insert.expressionIsFaulty = !insert.expression;
        }
        if (!insert.expressionIsFaulty) {
            insert.format = TakeAfterBlanks('!') ? ReadLayout() : ReadNumberFormat();
        }
        return insert;
    }

    Format ReadNumberFormat() {
        const std::optional<std::string_view> text = TakeUpTo('>');
        if (!text) {
            return UnreadableFormat();
        }
        if (const std::optional<double> step = ParseRealEntry(Trim(*text), {})) {
            return *step;
        }
        if (std::optional<CCalcExpression> expression = Compile(*text)) {
            return std::move(*expression);
        }
        return UnreadableFormat();
    }

    bool ReadLayoutEntry(Layout& layout) {
        const std::optional<std::string_view> valueText = TakeUpTo('=');
        std::optional<CCalcExpression> value = valueText ? Compile(*valueText) : std::nullopt;
        if (!value) {
            return false;
        }
        for (const char quote : {'"', '\''}) {
            if (TakeAfterBlanks(quote)) {
                layout.entries.push_back({std::move(*value), ReadText(quote)});
                return IsReadable(layout.entries.back().text);
            }
        }
        return false;
    }

    bool Take(char wanted) {
        const bool found = m_rest.starts_with(wanted);
        m_rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    // Passes over the end mark too; nothing when there is none.
    std::optional<std::string_view> TakeUpTo(char end) {
        if (m_rest.find(end) == std::string_view::npos) {
            return std::nullopt;
        }
        return TakeUntil(m_rest, end);
    }

    std::string_view m_rest;
    int m_depth = 0;
};

}  // namespace

Template ReadTemplate(std::string_view text) {
    return Reader(text).ReadText(std::nullopt);
}

Layout ReadComputedLayout(std::string text) {
    text += '>';
    Reader reader(text);
    return reader.TakeAfterBlanks('!') ? reader.ReadLayout() : Layout();
}

}  // namespace murvel::inserts
