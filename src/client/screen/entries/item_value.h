// An item of the treatment as of its last update in some record: its layout, bounds, value and text.
#pragma once

#include <string>

#include "client/screen/entries/entry_checks.h"
#include "client/screen/entries/item_layout.h"

namespace murvel {

class CValue;

class ItemValue {
public:
    // The item must outlive it.
    explicit ItemValue(const QIVInfoItem& item);

    // In the open scopes. An item without a variable has only a layout.
    void UpdateValue(CMultiVarTable& tables);

    const QIVInfoItem& Item() const { return *m_item; }
    const ItemLayout& Layout() const { return m_layout; }
    void KeepShape() { m_layout.KeepShape(); }

    // Of a number, or of a text's length.
    EntryBounds GetBounds() const { return m_bounds; }

    bool HasDefault() const { return m_item->input && !m_item->defaultValue.IsEmpty(); }

    // What is shown or, for an entry, proposed: its default if it has one. A text has the value 0.
    double Value() const { return m_value; }
    const std::string& Text() const { return m_text; }

    // Whatever the default is.
    double VariableValue() const { return m_variableValue; }

private:
    void UpdateBounds(CMultiVarTable& tables);
    std::string TextOf(const CValue& value, CMultiVarTable& tables) const;
    std::string ShownNumber(CMultiVarTable& tables) const;

    const QIVInfoItem* m_item;
    ItemLayout m_layout;
    ExpressionText m_variable;
    // One insert that shows the variable through the layout.
    InsertText m_shown;

    EntryBounds m_bounds;
    double m_value = 0;
    double m_variableValue = 0;
    std::string m_text;
};

}  // namespace murvel
