#include "calc/language/string_parser.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <variant>

#include "calc/language/inserts/template.h"
#include "calc/language/source_text.h"
#include "calc/values/value.h"
#include "foundation/scope_guard.h"
#include "foundation/text/numbers.h"

namespace murvel {
namespace {

using inserts::Format;
using inserts::Insert;
using inserts::Layout;
using inserts::Template;

constexpr char kUnreadableInsert[] = "Error while interpreting included variable";
constexpr char kIllegalDefault[] = "Illegal variable name";
constexpr char kFailedCheck[] = "error in expression";
constexpr char kUnknownFormat[] = "Format not recognized";

// One expansion, appended to `out`. What fails leaves a part of its text there.
class Expansion {
public:
    Expansion(CMultiVarTable& context, std::string& out, const InsertFilter& filter)
        : m_context(context), m_out(out), m_filter(filter) {}

    // Returns the error.
    std::string_view Append(const Template& text, const ExpressionText& defaultExpression) {
        for (std::size_t index = 0; index < text.inserts.size(); ++index) {
            m_out += text.literals[index];
            const std::size_t start = m_out.size();
            const std::string_view error = AppendInsert(text.inserts[index], defaultExpression);
            if (!error.empty()) {
                m_out.resize(start);
                return error;
            }
        }
        m_out += text.literals.back();
        return {};
    }

private:
    std::string_view AppendInsert(const Insert& insert, const ExpressionText& defaultExpression) {
        if (insert.expressionIsFaulty) {
            return kUnreadableInsert;
        }
        std::optional<CValue> value = CValue();
        if (insert.expression) {
            value = CheckAndEvaluate(*insert.expression);
        } else if (!defaultExpression.IsEmpty()) {
            if (!defaultExpression.Compile(Report::Quiet)) {
                return kIllegalDefault;
            }
            value = CheckAndEvaluate(*defaultExpression.Tree());
        }
        if (!value) {
            return kFailedCheck;
        }
        return AppendFormatted(*value, insert.format) ? "" : kUnknownFormat;
    }

    std::optional<CValue> CheckAndEvaluate(const CCalcExpression& expression) {
        expression.ForgetFindTypes();
        if (!expression.Check(m_context)) {
            return std::nullopt;
        }
        return expression.EvaluateValue(m_context);
    }

    bool AppendFormatted(const CValue& value, const Format& format) {
        if (const auto* step = std::get_if<double>(&format)) {
            AppendValue(value, *step);
            return true;
        }
        if (const auto* expression = std::get_if<CCalcExpression>(&format)) {
            expression->ForgetFindTypes();
            const CValue computed = expression->EvaluateValue(m_context);
            if (computed.GetType() == ValueType::Real) {
                return AppendFormatted(value, computed.GetNumber());
            }
            return AppendLaidOut(value, inserts::ReadComputedLayout(computed.GetString()));
        }
        const auto* layout = std::get_if<Layout>(&format);
        return layout && AppendLaidOut(value, *layout);
    }

    void AppendValue(const CValue& value, double step) {
        switch (value.GetType()) {
        case ValueType::Real: m_out += FormatRoundedToStep(value.GetNumber(), step); break;
        case ValueType::Int: m_out += FormatIntegerForStep(ToInteger(value.GetNumber()), step); break;
        case ValueType::String:
            m_out += m_filter ? m_filter(m_out, value.GetString()) : value.GetString();
            break;
        case ValueType::Boolean:
        case ValueType::None: m_out += value.ToText(); break;
        }
    }

    // The entry nearest to the value wins, and of two the earlier. Every entry is expanded, so that a fault
    // in any of them shows whatever the value is.
    bool AppendLaidOut(const CValue& value, const Layout& layout) {
        constexpr double kBelowAllEntries = -1e200;
        const ScopedValue deeper(m_depth, m_depth + 1);
        if (!IsNumeric(value.GetType()) || m_depth > inserts::kMaxLayoutDepth) {
            return false;
        }
        const std::size_t start = m_out.size();
        double best = kBelowAllEntries;
        std::string chosen;
        for (const auto& [entryValue, text] : layout.entries) {
            entryValue.ForgetFindTypes();
            const double candidate = entryValue.EvaluateReal(m_context);
            if (!AppendEntryText(value, text)) {
                return false;
            }
            if (std::abs(best - value.GetNumber()) > std::abs(candidate - value.GetNumber())) {
                best = candidate;
                chosen = m_out.substr(start);
            }
            m_out.resize(start);
        }
        m_out += chosen;
        return layout.complete;
    }

    bool AppendEntryText(const CValue& laidOut, const Template& text) {
        for (std::size_t index = 0; index < text.inserts.size(); ++index) {
            m_out += text.literals[index];
            const Insert& insert = text.inserts[index];
            const std::optional<CValue> value = insert.expression ? NestedValue(*insert.expression) : laidOut;
            if (!value || !AppendFormatted(*value, insert.format)) {
                return false;
            }
        }
        m_out += text.literals.back();
        return true;
    }

    // Inside a layout an integer is shown like a real, and a truth value is refused.
    std::optional<CValue> NestedValue(const CCalcExpression& expression) {
        std::optional<CValue> value = CheckAndEvaluate(expression);
        switch (value ? value->GetType() : ValueType::None) {
        case ValueType::Real:
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the switch reads the type only of a value
        case ValueType::Int: return CValueReal(value->GetNumber());
        case ValueType::String: return value;
        case ValueType::Boolean:
        case ValueType::None: break;
        }
        return std::nullopt;
    }

    CMultiVarTable& m_context;
    std::string& m_out;
    const InsertFilter& m_filter;
    int m_depth = 0;
};

void Declare(const Template& text, CMultiVarTable& target, const CMultiVarTable& source) {
    for (const Insert& insert : text.inserts) {
        if (insert.expression) {
            insert.expression->DeclareVariables(target, source);
        }
        if (const auto* expression = std::get_if<CCalcExpression>(&insert.format)) {
            expression->DeclareVariables(target, source);
        } else if (const auto* layout = std::get_if<Layout>(&insert.format)) {
            for (const auto& [value, entryText] : layout->entries) {
                value.DeclareVariables(target, source);
                Declare(entryText, target, source);
            }
        }
    }
}

}  // namespace

struct CStringParser::Content {
    Template text;
    mutable ExpressionText lastDefault;
};

CStringParser::CStringParser(std::string_view text) {
    Template parts = HasInserts(text) ? inserts::ReadTemplate(text.substr(kInsertMark.size()))
                                      : Template{{std::string(text)}, {}};
    m_content = std::make_shared<const Content>(Content{std::move(parts), {}});
}

std::string CStringParser::ExpandInserts(CMultiVarTable& context, std::string& out,
                                         std::string_view defaultExpression,
                                         const InsertFilter& filter) const {
    // A check's message runs the event loop, and that may destroy this object.
    const std::shared_ptr<const Content> content = m_content;
    if (content->lastDefault.Text() != defaultExpression) {
        content->lastDefault = std::string(defaultExpression);
        content->lastDefault.Compile(Report::Quiet);
    }
    std::string expansion;
    const ExpressionText standIn = content->lastDefault;
    const std::string_view error = Expansion(context, expansion, filter).Append(content->text, standIn);
    out = std::move(expansion);
    return std::string(error);
}

void CStringParser::DeclareInsertVariables(CMultiVarTable& target, const CMultiVarTable& source) const {
    Declare(m_content->text, target, source);
}

}  // namespace murvel
