/*
 * Turns an item's layout text into a kind, a number, option values and labels, and converts
 * between values and positions. Update either parses the text again or, once Compile has found
 * that only expressions and label inserts can change, just evaluates those. Both paths write
 * m_current, which the query methods read. After KeepShape, a parse replaces m_current only if it
 * is sound and fits the controls already built.
 */
#include "client/screen/entries/item_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "calc/language/text_functions.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

// Left, right and count; only the first two have a label.
constexpr std::size_t kScaleValues = 3;
constexpr std::size_t kScaleLabels = 2;

}  // namespace

// With 0 to 10 and a count of 5, the value 6 gives 6 * 4 / 10 + 0.5 = 2.9 and so position 2, which
// ValueAt turns back into 5. Equal ends are handled first, as the formula would divide by zero.
int Scale::PositionOf(double value) const {
    if (left == right) {
        return value == left ? 0 : ItemLayout::kNoPosition;
    }
    const int position = ToInteger((value - left) * (count - 1) / (right - left) + 0.5);
    return position < 0 || position > ToInteger(count - 1) ? ItemLayout::kNoPosition : position;
}

// The order of the operations shows in the last digits of what is recorded.
double Scale::ValueAt(int position) const {
    // With a count of 1 the divisor is still 1, and position 0 gives the left end.
    return position * ((right - left) / std::max(ToInteger(count - 1), 1)) + left;
}

ItemLayout::ItemLayout(const QIVInfoItem& item)
    : m_item(&item), m_current{item.layoutKind, item.layoutNumber, {}, {}} {}

void ItemLayout::Update(CMultiVarTable& tables) {
    if (m_compiled) {
        Evaluate(tables);
    } else {
        Parse(tables);
    }
}

void ItemLayout::Parse(CMultiVarTable& tables) {
    // ParseLayout leaves its findings in the item it is called on, so it gets a scratch one;
    // m_item is const.
    QIVInfoItem scratch;
    scratch.variable = m_item->variable;
    scratch.input = m_item->input;
    scratch.format = m_item->format;
    scratch.layoutKind = m_current.kind;
    scratch.layoutNumber = m_current.number;
    const bool sound = scratch.ParseLayout(tables).empty();

    Parsed parsed{scratch.layoutKind, scratch.layoutNumber, scratch.optionValues, scratch.optionLabels};
    if (m_keepsShape && !(sound && FitsControls(parsed))) {
        return;
    }
    m_current = std::move(parsed);
    if (sound) {
        Compile(scratch);
    }
    // Labels with inserts come out of the parse unexpanded, so the update that compiles them must
    // expand them as well.
    if (!m_labelTexts.empty()) {
        Evaluate(tables);
    }
}

bool ItemLayout::FitsControls(const Parsed& parsed) const {
    return parsed.kind == Kind() && (Kind() == LayoutKind::Text || parsed.values.size() == Values().size());
}

// Where m_compiled stays false, the next Update parses the text again.
void ItemLayout::Compile(const QIVInfoItem& parsed) {
    const std::string_view format = Trim(parsed.format);
    if (CStringParser::HasInserts(format)) {
        // A text that is only shown is expanded as a whole, and has no options.
        m_compiled = !parsed.input && Kind() == LayoutKind::Text && Values().empty();
    } else if (format.starts_with('!')) {
        m_valueTexts.assign(parsed.optionValueTexts.begin(), parsed.optionValueTexts.end());
        // One faulty expression keeps the whole text on the parsing path.
        m_compiled = std::ranges::none_of(m_valueTexts, &ExpressionText::IsFaulty);
        // Only labels that the treatment spells out may have inserts. A computed one can hold what a subject
        // has typed.
        if (m_compiled && !parsed.input && Kind() == LayoutKind::Text &&
            std::ranges::any_of(Labels(), &CStringParser::HasInserts)) {
            m_labelTexts.assign(Labels().begin(), Labels().end());
        }
    } else if (Kind() == LayoutKind::Number || Kind() == LayoutKind::String) {
        m_numberText = std::string(format);
        m_compiled = !m_numberText.IsFaulty();
    }
}

void ItemLayout::Evaluate(CMultiVarTable& tables) {
    m_current.number = EvaluateExpressionText(m_numberText, tables, m_current.number);
    // Values are written by index, so m_current needs at least as many as there are texts. Nothing
    // replaces m_current once m_compiled is set.
    for (std::size_t option = 0; option < m_valueTexts.size(); ++option) {
        m_current.values[option] = EvaluateExpressionText(m_valueTexts[option], tables, 0);
    }
    for (std::size_t option = 0; option < m_labelTexts.size(); ++option) {
        m_current.labels[option] = ExpandInserts(m_labelTexts[option], tables);
    }
}

bool ItemLayout::IsComplete() const {
    switch (Kind()) {
    case LayoutKind::Number:
    case LayoutKind::Text:
    case LayoutKind::String: return true;
    case LayoutKind::Radio:
    case LayoutKind::RadioSequence:
    case LayoutKind::Button:
    case LayoutKind::CheckBox: return !Labels().empty();
    case LayoutKind::RadioLine:
    case LayoutKind::Slider:
    case LayoutKind::ScrollBar: return HasScale();
    }
    return false;
}

bool ItemLayout::HasScale() const {
    const bool isScaleKind =
        Kind() == LayoutKind::RadioLine || Kind() == LayoutKind::Slider || Kind() == LayoutKind::ScrollBar;
    return isScaleKind && Values().size() >= kScaleValues && Labels().size() >= kScaleLabels;
}

Scale ItemLayout::GetScale() const {
    // Throws if there are fewer than three values, so HasScale has to be asked first.
    return {Values().at(0), Values().at(1), Values().at(2)};
}

int ItemLayout::GetPosition(double value) const {
    if (HasScale()) {
        return GetScale().PositionOf(value);
    }
    const auto distance = [value](double option) { return std::abs(option - value); };
    // Among the options 1, 2 and 4, the value 3 is as near to 2 as to 4 and gets position 1.
    // Distance has no limit: 100 gets position 2.
    const auto nearest = std::ranges::min_element(Values(), {}, distance);
    return nearest == Values().end() ? kNoPosition : static_cast<int>(nearest - Values().begin());
}

double ItemLayout::ValueAt(int position) const {
    return HasScale() ? GetScale().ValueAt(position) : Values().at(position);
}

}  // namespace murvel
