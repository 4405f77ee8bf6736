/*
 * Ties the value of one item to its controls: it loads values into them and reads back what the
 * subject entered. Items that are only shown follow every update, while entries change only
 * through Prefill, FollowVariable and the resets, so that typing is not overwritten. m_loadedValue
 * is the variable's value as last taken over, and m_unanswered holds the sent values still waiting
 * for an answer, oldest first. Together they tell a change made elsewhere from the subject's own
 * value coming back. Reading either returns a result or throws an EntryRefusal.
 */
#include "client/screen/entries/item_info.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "foundation/app/app.h"
#include "foundation/text/numbers.h"

namespace murvel {

// m_loadedValue is read from m_value, so m_value has to be declared before it.
QIVInfoItemInfo::QIVInfoItemInfo(ItemValue value, std::string fieldName, ControlList& controls,
                                 ControlId firstControl, const QIVApp& texts)
    : m_value(std::move(value)),
      m_fieldName(std::move(fieldName)),
      m_controls(controls),
      m_firstControl(firstControl),
      m_texts(texts),
      m_loadedValue(m_value.VariableValue()) {
    m_value.KeepShape();
    if (!IsEntry()) {
        Show();
    }
}

// Loading

void QIVInfoItemInfo::Show() {
    if (First().kind == ControlKind::Label || First().kind == ControlKind::RichLabel) {
        m_controls.SetText(m_firstControl, m_value.Text());
    } else {
        LoadChoice(m_value.Value());
    }
}

void QIVInfoItemInfo::Prefill() {
    if (!IsEntry()) {
        return;
    }
    if (TakesText()) {
        LoadText(Item().showDefault ? ProposedText() : "");
    } else {
        LoadChoice(Item().showDefault ? std::optional(m_value.Value()) : std::nullopt);
    }
}

std::string QIVInfoItemInfo::ProposedText() const {
    const EntryBounds bounds = m_value.GetBounds();
    if (Layout().Kind() == LayoutKind::String) {
        // The half makes up for rounding in a computed maximum: 9.999999 still allows 10 bytes.
        return m_value.Text().substr(0, ToInteger<std::size_t>(bounds.maximum + 0.5));
    }
    return bounds.Contains(m_value.Value()) ? m_value.Text() : "";
}

void QIVInfoItemInfo::LoadText(std::string text) {
    // ReadEmptyText needs this to tell a deleted proposal from a field that was empty from the
    // start.
    m_wasPrefilled = !text.empty();
    m_controls.SetText(m_firstControl, std::move(text));
}

void QIVInfoItemInfo::LoadChoice(std::optional<double> value) {
    const bool inBounds = value && m_value.GetBounds().Contains(*value);
    const int position = inBounds ? Layout().GetPosition(*value) : ItemLayout::kNoPosition;
    switch (First().kind) {
    case ControlKind::RadioButton: m_controls.CheckRadioButton(m_firstControl, position); break;
    // A check box goes by the value alone, whatever the bounds say.
    case ControlKind::CheckBox: m_controls.SetValue(m_firstControl, ToInteger(value.value_or(0)) != 0); break;
    case ControlKind::Slider:
    case ControlKind::ScrollBar:
        // A slider cannot show that it has no value, so a position outside its range goes to the
        // nearest end.
        m_controls.SetValue(m_firstControl, std::clamp(position, 0, First().maximum));
        break;
    default: break;
    }
}

void QIVInfoItemInfo::UpdateValue(CMultiVarTable& tables) {
    m_value.UpdateValue(tables);
    if (!IsEntry()) {
        Show();
    }
}

void QIVInfoItemInfo::FollowVariable() {
    const double variable = m_value.VariableValue();
    // NaN is unequal even to itself, so without the last test a variable that stays NaN would look
    // changed at every call.
    if (!IsEntry() || variable == m_loadedValue || (std::isnan(variable) && std::isnan(m_loadedValue))) {
        return;
    }
    // The subject's own value comes back, and they may have moved on since.
    if (std::ranges::count(m_unanswered, std::optional(variable)) > 0) {
        // If 3 and then 5 were sent, the variable may turn 3 while the slider already shows 5. The
        // 3 is noted and the slider stays.
        m_loadedValue = variable;
        return;
    }
    TakeVariableAsLoaded();
    // Only choices are loaded; a text entry keeps what has been typed.
    LoadChoice(variable);
}

void QIVInfoItemInfo::TakeVariableAsLoaded() {
    m_loadedValue = m_value.VariableValue();
    // The entries are blanked, not removed, because each answer still to come takes one off the
    // front in NoteAnswer.
    std::ranges::fill(m_unanswered, std::nullopt);
}

void QIVInfoItemInfo::NoteAnswer(bool accepted) {
    // There must be an entry for every answer, and answers must come in the order of sending.
    const std::optional<double> sent = m_unanswered.front();
    m_unanswered.erase(m_unanswered.begin());
    if (accepted && sent) {
        // A program may have put the old value back, which no table change would reveal.
        m_loadedValue = *sent;
        // If 7 was sent and the variable is 4 again, 4 differs from the 7 just noted and is
        // loaded. If it is still 7, nothing happens.
        FollowVariable();
    }
}

void QIVInfoItemInfo::ClearEntry() {
    if (!IsEntry()) {
        return;
    }
    TakeVariableAsLoaded();
    if (TakesText()) {
        m_controls.SetText(m_firstControl, {});
    } else {
        LoadChoice(std::nullopt);
    }
}

void QIVInfoItemInfo::ResetForNextContract(CMultiVarTable& tables) {
    if (!IsEntry()) {
        return;
    }
    if (m_value.HasDefault()) {
        // The default is evaluated again first, since it may depend on tables that the last
        // contract changed.
        m_value.UpdateValue(tables);
        Prefill();
    } else if (TakesText()) {
        LoadText({});
    } else {
        // Without a default, a choice that is to show one starts from 0, provided that the bounds
        // allow it.
        LoadChoice(Item().showDefault ? std::optional(0.0) : std::nullopt);
    }
}

void QIVInfoItemInfo::ResetForNextSelection() {
    // Choices that show a default stay where the subject left them.
    if (TakesText() || !Item().showDefault) {
        ClearEntry();
    }
}

// Reading

EntryReading QIVInfoItemInfo::Read(MayBeEmpty mayBeEmpty) const {
    // A hidden entry is not checked, so it can never refuse.
    if (!First().visible) {
        return {};
    }
    switch (First().kind) {
    case ControlKind::Entry: return ReadText(mayBeEmpty);
    case ControlKind::RadioButton: return ReadRadioButtons(mayBeEmpty);
    case ControlKind::CheckBox: return {.value = CValueReal(First().value)};
    case ControlKind::Slider:
    case ControlKind::ScrollBar: return {.value = CValueReal(Layout().ValueAt(First().value))};
    default: return {.value = DefaultValue()};
    }
}

EntryReading QIVInfoItemInfo::ReadText(MayBeEmpty mayBeEmpty) const {
    const std::string& text = First().text;
    // The caller's leave comes before the item's own: it yields an unfilled reading without a
    // value, where ReadEmptyText may supply one.
    if (text.empty() && mayBeEmpty == MayBeEmpty::Yes) {
        return {.filled = false};
    }
    if (text.empty() && Item().emptyAllowed) {
        return ReadEmptyText();
    }
    if (Layout().Kind() == LayoutKind::Number) {
        Require(CheckNumberEntry(m_texts, text, m_value.GetBounds(), Layout().Number(), m_fieldName));
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): CheckNumberEntry has refused what is no number
        return {.value = CValueReal(*ParseNumber(text))};
    }
    if (Layout().Kind() == LayoutKind::String) {
        Require(CheckStringEntry(m_texts, text, m_value.GetBounds(), Item().variable));
        return {.value = text.empty() ? DefaultValue() : CValueString(text)};
    }
    if (text.empty()) {
        Refuse(TextId::NoEntry);
    }
    // For the other layouts the typed text must equal one of the labels exactly.
    const std::optional<CValue> option = OptionLabelled(text);
    if (!option) {
        Refuse(TextId::PredefinedValuesOnly);
    }
    return {.value = option};
}

// Leaving it empty counts as filling it in; deleting what was proposed does not.
EntryReading QIVInfoItemInfo::ReadEmptyText() const {
    // Where a proposal was deleted, an option with an empty label counts as chosen.
    if (const std::optional<CValue> option = m_wasPrefilled ? OptionLabelled({}) : std::nullopt) {
        return {.value = option};
    }
    return {.filled = !m_wasPrefilled, .value = DefaultValue()};
}

// The bounds do not apply: every option that is shown can be chosen.
EntryReading QIVInfoItemInfo::ReadRadioButtons(MayBeEmpty mayBeEmpty) const {
    if (const int position = m_controls.GetCheckedRadioButton(m_firstControl); position >= 0) {
        return {.value = CValueReal(Layout().ValueAt(position))};
    }
    if (mayBeEmpty == MayBeEmpty::Yes) {
        return {.filled = false};
    }
    if (!Item().emptyAllowed) {
        Refuse(TextId::NoEntry);
    }
    return {.value = DefaultValue()};
}

// The last of several.
std::optional<CValue> QIVInfoItemInfo::OptionLabelled(const std::string& text) const {
    const std::vector<std::string>& labels = Layout().Labels();
    const auto found = std::find(labels.rbegin(), labels.rend(), text);
    if (found == labels.rend()) {
        return std::nullopt;
    }
    // Turns the reverse iterator into a forward position. With labels A, B, A and the text A, the
    // distance to the end is 3 and the position 2.
    return CValueReal(Layout().ValueAt(static_cast<int>(labels.rend() - found) - 1));
}

// An empty text is a value of its own, which the default does not replace.
std::optional<CValue> QIVInfoItemInfo::DefaultValue() const {
    if (!m_value.HasDefault()) {
        return std::nullopt;
    }
    return Layout().Kind() == LayoutKind::String ? CValue(ValueType::String) : CValueReal(m_value.Value());
}

void QIVInfoItemInfo::Require(const EntryFault& fault) const {
    if (fault) {
        // The refusal carries the first control of the item, so that whoever catches it knows
        // which entry is meant.
        throw EntryRefusal{*fault, m_firstControl};
    }
}

void QIVInfoItemInfo::Refuse(TextId reason) const {
    throw EntryRefusal{m_texts.FormatFieldText(reason, m_fieldName), m_firstControl};
}

}  // namespace murvel
