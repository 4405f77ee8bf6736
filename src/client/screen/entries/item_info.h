// One item on the screen: it loads the item's value into its controls, and reads and checks what the subject
// has entered there.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "calc/values/value.h"
#include "client/screen/control_list.h"
#include "client/screen/entries/item_value.h"
#include "foundation/app/text_id.h"

namespace murvel {

class QIVApp;

// Thrown by a check that fails.
struct EntryRefusal {
    std::string message;
    // Gets the focus: it is the "marked field".
    ControlId control = kNoControl;
};

// Whether an entry may be empty because its whole row may.
enum class MayBeEmpty { No, Yes };

struct EntryReading {
    // Decides whether its row counts as filled in.
    bool filled = true;
    // What is to be stored. An entry that was left empty has its default, if any.
    std::optional<CValue> value{};
};

class QIVInfoItemInfo {
public:
    // `firstControl` holds the value, or is the first of the item's radio or push buttons. A display shows
    // its value at once, an entry starts empty.
    // A refusal is worded in the language of `texts`, which must outlive the item.
    QIVInfoItemInfo(ItemValue value, std::string fieldName, ControlList& controls, ControlId firstControl,
                    const QIVApp& texts);

    const QIVInfoItem& Item() const { return m_value.Item(); }
    const ItemLayout& Layout() const { return m_value.Layout(); }
    bool IsEntry() const { return Item().input; }
    ControlId FirstControl() const { return m_firstControl; }
    const QIVApp& Texts() const { return m_texts; }

    // Proposes the default or the variable's value, if the item asks for that; else empties the entry.
    void Prefill();

    // Brings a display, or the bounds and default of an entry, up to date in the open scopes.
    void UpdateValue(CMultiVarTable& tables);

    // A radio group, check box or slider takes on its variable's value if that has changed since it was last
    // loaded or accepted. Typed text always stays.
    void FollowVariable();

    // The value is on its way to the server, whose answers come in the order of sending.
    void NoteSent(double value) { m_unanswered.emplace_back(value); }
    void NoteAnswer(bool accepted);

    // The three ways in which a button with "clear entry after OK" treats an entry, according to its box.
    void ClearEntry();
    void ResetForNextContract(CMultiVarTable& tables);
    void ResetForNextSelection();

    // Throws EntryRefusal. A hidden entry counts as filled and has no value.
    EntryReading Read(MayBeEmpty mayBeEmpty) const;

private:
    const Control& First() const { return m_controls[m_firstControl]; }
    bool TakesText() const { return First().kind == ControlKind::Entry; }

    void Show();
    void LoadText(std::string text);
    void LoadChoice(std::optional<double> value);
    void TakeVariableAsLoaded();
    std::string ProposedText() const;

    EntryReading ReadText(MayBeEmpty mayBeEmpty) const;
    EntryReading ReadEmptyText() const;
    EntryReading ReadRadioButtons(MayBeEmpty mayBeEmpty) const;
    std::optional<CValue> OptionLabelled(const std::string& text) const;
    std::optional<CValue> DefaultValue() const;
    void Require(const EntryFault& fault) const;
    [[noreturn]] void Refuse(TextId reason) const;

    ItemValue m_value;
    std::string m_fieldName;
    ControlList& m_controls;
    ControlId m_firstControl;
    const QIVApp& m_texts;

    bool m_wasPrefilled = false;
    double m_loadedValue = 0;
    // Nothing in place of a value that has been overtaken by a reload.
    std::vector<std::optional<double>> m_unanswered;
};

// Its elements keep their addresses.
using ItemInfoList = std::deque<QIVInfoItemInfo>;

}  // namespace murvel
