// A view of one table: the records for which a condition holds, in the order of a list of sort keys.
#pragma once

#include <string>
#include <vector>

#include "calc/language/source_text.h"
#include "calc/tables/insertion_list.h"

namespace murvel {

class CMultiVarTable;

// An empty condition selects every record. The sort text lists expressions separated by ";", each ascending
// unless it begins with "-". Every operation compiles the cursor first, if need be.
class CVarTableCursor {
public:
    CVarTableCursor(std::string table, std::string condition, std::string sorting);

    const std::string& GetTableName() const { return m_table; }

    // After a failure every further call fails again, and shows the syntax error again unless quiet.
    bool Compile(Report report = Report::Loud);

    // The type check, in a scope on record 0. A missing table fails without a message; an empty one passes.
    bool Check(CMultiVarTable& context);

    // Declares in `target` what the condition and the keys read, in a scope on record 0.
    void DeclareVariables(CMultiVarTable& target, const CMultiVarTable& source);

    // Empties the selection.
    void Reset();

    // Selects and sorts anew, with each record as a scope on top of those that are open. A missing table, or
    // a text that does not compile, selects nothing.
    void Refresh(CMultiVarTable& context);

    // The selected records in sort order, as of the last Refresh.
    const std::vector<int>& GetSelection() const { return m_selection; }
    int GetSelectedCount() const { return static_cast<int>(m_selection.size()); }
    int GetSelectedRecord(int position) const;

    // Where a record stands in the selection, or -1.
    int GetPosition(int record) const;

private:
    struct SortKey {
        CCalcExpression expression;
        int direction = 1;  // 1 ascending, -1 descending
    };

    bool CompileSortKeys(Report report);
    // These three work in the scope that Refresh opens on the table, and move it to the records they need.
    bool Selects(CMultiVarTable& context, int record) const;
    int Compare(CMultiVarTable& context, int recordA, int recordB) const;
    int FindInsertPosition(CMultiVarTable& context, const InsertionList& selection, int record) const;

    std::string m_table;
    ConditionText m_condition;
    std::string m_sorting;
    std::vector<SortKey> m_keys;
    bool m_compiled = false;
    std::vector<int> m_selection;
    std::vector<int> m_positions;
};

}  // namespace murvel
