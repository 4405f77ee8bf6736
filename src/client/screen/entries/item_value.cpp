/*
 * Evaluates an item's variable or default and derives the bounds and the text that go with it.
 * UpdateValue brings the layout up to date first, because bounds and text both depend on its kind
 * and options. The number is then stored before TextOf runs, which reads it from m_value and not
 * from its argument.
 */
#include "client/screen/entries/item_value.h"

#include <algorithm>

#include <fmt/format.h>

#include "calc/language/text_functions.h"
#include "calc/values/value.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

constexpr int kScaleDecimals = 6;

CValue Evaluate(const ExpressionText& text, CMultiVarTable& tables) {
    const CCalcExpression* tree = text.FreshTree();
    return tree ? tree->EvaluateValue(tables) : CValue();
}

// The variable "Profit" with the layout "0.1" becomes the insert mark followed by "<Profit|0.1>".
// A mark at the head of the layout is dropped, as the insert brings its own.
std::string InsertShowing(const QIVInfoItem& item) {
    std::string_view layout = Trim(item.format);
    if (CStringParser::HasInserts(layout)) {
        layout.remove_prefix(kInsertMark.size());
    }
    return fmt::format("{}<{}|{}>", kInsertMark, item.variable, layout);
}

}  // namespace

ItemValue::ItemValue(const QIVInfoItem& item)
    : m_item(&item),
      m_layout(item),
      m_variable(item.variable),
      m_shown(InsertShowing(item)),
      m_bounds{item.minimumValue, item.maximumValue} {}

void ItemValue::UpdateValue(CMultiVarTable& tables) {
    if (m_item->variable.empty()) {
        return;
    }
    m_layout.Update(tables);
    if (!m_item->HasVariable()) {
        return;
    }
    UpdateBounds(tables);
    // Evaluated even if a default replaces it below, since VariableValue reports the variable in
    // either case.
    CValue value = Evaluate(m_variable, tables);
    m_variableValue = value.GetNumber();
    if (HasDefault()) {
        value = Evaluate(m_item->defaultValue, tables);
    }
    m_value = value.GetNumber();
    m_text = TextOf(value, tables);
}

void ItemValue::UpdateBounds(CMultiVarTable& tables) {
    if (m_layout.HasScale() && m_layout.Kind() != LayoutKind::RadioLine) {
        const Scale scale = m_layout.GetScale();
        // The left end may be the larger one: a slider from 10 to 0 has the bounds 0 and 10.
        m_bounds = {std::min(scale.left, scale.right), std::max(scale.left, scale.right)};
    } else if (!m_layout.Values().empty() && m_layout.Kind() != LayoutKind::Text) {
        const auto [lowest, highest] = std::ranges::minmax(m_layout.Values());
        m_bounds = {lowest, highest};
    }
    if (m_item->input) {
        m_bounds.minimum = EvaluateExpressionText(m_item->min, tables, m_bounds.minimum);
        m_bounds.maximum = EvaluateExpressionText(m_item->max, tables, m_bounds.maximum);
    }
}

std::string ItemValue::TextOf(const CValue& value, CMultiVarTable& tables) const {
    // Must come before the labels are looked up: a position on a scale can exceed the index of its
    // labels.
    if (m_layout.HasScale()) {
        return FormatFixed(m_value, kScaleDecimals);
    }
    if (m_layout.Kind() == LayoutKind::CheckBox) {
        return BoolText(m_value != 0);
    }
    if (const int position = m_layout.GetPosition(m_value); position != ItemLayout::kNoPosition) {
        return m_layout.Labels().at(position);
    }
    if (m_item->input) {
        const bool isNumber = m_layout.Kind() == LayoutKind::Number;
        return isNumber ? FormatEntry(m_value, m_layout.Number()) : value.GetString();
    }
    return IsNumeric(value.GetType()) ? ShownNumber(tables) : value.GetString();
}

std::string ItemValue::ShownNumber(CMultiVarTable& tables) const {
    std::string text;
    // ExpandInserts returns an error message, so an empty one means success. After a failure,
    // kinds other than Number show whatever the expansion left in the text.
    const bool failed = !m_shown.Tree()->ExpandInserts(tables, text).empty();
    // No insert can hold an expression with a "|", or a step that has inserts itself.
    if (failed && m_layout.Kind() == LayoutKind::Number) {
        return FormatRoundedToStep(m_value, m_layout.Number());
    }
    return text;
}

}  // namespace murvel
