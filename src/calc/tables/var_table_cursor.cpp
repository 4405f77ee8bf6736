#include "calc/tables/var_table_cursor.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "calc/context/guards.h"
#include "calc/context/multi_var_table.h"
#include "foundation/app/dialogs.h"
#include "foundation/text/text.h"

namespace murvel {

CursorSelection::CursorSelection(std::vector<int> records) : m_records(std::move(records)) {
    const auto last = std::ranges::max_element(m_records);
    m_positions.assign(last != m_records.end() ? static_cast<std::size_t>(*last) + 1 : 0, -1);
    for (int position = 0; position < size(); ++position) {
        m_positions[static_cast<std::size_t>(m_records[static_cast<std::size_t>(position)])] = position;
    }
}

CursorSelection CursorSelection::AllAlike(int count, bool sorted) {
    CursorSelection selection;
    selection.m_alike = true;
    selection.m_alikeCount = count;
    selection.m_alikeSorted = sorted;
    return selection;
}

// Sorted, each record goes in the middle of those before it (FindInsertPosition with equal keys): the even
// records end up ascending at the front and the odd ones descending behind them.
int CursorSelection::operator[](int position) const {
    if (!m_alike) {
        return m_records[static_cast<std::size_t>(position)];
    }
    const int evens = (m_alikeCount + 1) / 2;
    const int lastOdd = m_alikeCount % 2 == 0 ? m_alikeCount - 1 : m_alikeCount - 2;
    return !m_alikeSorted ? position : position < evens ? 2 * position : lastOdd - 2 * (position - evens);
}

int CursorSelection::PositionOf(int record) const {
    if (record < 0 || record >= (m_alike ? m_alikeCount : std::ssize(m_positions))) {
        return -1;
    }
    if (!m_alike) {
        return m_positions[static_cast<std::size_t>(record)];
    }
    const int evens = (m_alikeCount + 1) / 2;
    const int lastOdd = m_alikeCount % 2 == 0 ? m_alikeCount - 1 : m_alikeCount - 2;
    return !m_alikeSorted ? record : record % 2 == 0 ? record / 2 : evens + (lastOdd - record) / 2;
}

CVarTableCursor::CVarTableCursor(std::string table, std::string condition, std::string sorting)
    : m_table(std::move(table)), m_sorting(std::move(sorting)) {
    if (!Trim(condition).empty()) {
        m_condition = std::move(condition);
    }
}

bool CVarTableCursor::Compile(Report report) {
    if (!m_compiled) {
        m_compiled = (m_condition.IsEmpty() || m_condition.Compile(report)) && CompileSortKeys(report);
    }
    return m_compiled;
}

bool CVarTableCursor::CompileSortKeys(Report report) {
    m_keys.clear();
    for (std::string_view rest = TrimRight(m_sorting); !rest.empty();) {
        std::string_view item = Trim(TakeUntil(rest, ';'));
        const int direction = item.starts_with('-') ? -1 : 1;
        if (item.starts_with('-') || item.starts_with('+')) {
            item.remove_prefix(1);
        }
        const auto expression = ParseExpression(item, report);
        if (!expression) {
            return false;
        }
        m_keys.push_back({std::move(*expression), direction});
    }
    return true;
}

bool CVarTableCursor::Check(CMultiVarTable& context) {
    const CVarTable* table = Compile() ? context.FindTable(m_table) : nullptr;
    if (!table || table->GetRecordCount() == 0) {
        return table != nullptr;
    }
    const CScopeCloser scope(context, m_table, 0);
    if (const CCalcBoolExpression* condition = m_condition.Tree(); condition && !condition->Check(context)) {
        ShowMessage("Error in condition");
        return false;
    }
    return std::ranges::all_of(m_keys, [&](const SortKey& key) { return key.expression.Check(context); });
}

void CVarTableCursor::DeclareVariables(CMultiVarTable& target, const CMultiVarTable& source) {
    Compile();
    const CScopeCloser scope(target, m_table, 0);
    if (const CCalcBoolExpression* condition = m_condition.Tree()) {
        condition->DeclareVariables(target, source);
    }
    for (const SortKey& key : m_keys) {
        key.expression.DeclareVariables(target, source);
    }
}

void CVarTableCursor::Reset() {
    Compile();
    m_selection = {};
}

// Records of a table without variables are alike: what the condition and the keys make of one they make
// of every other, unless they drew a random number or read the clock. So once the first two have shown
// that, the rest follow without being visited, and a table of millions of such records costs what two do.
void CVarTableCursor::Refresh(CMultiVarTable& context) {
    constexpr int kRecordsThatShowAlikeness = 2;
    const CVarTable* table = Compile(Report::Quiet) ? context.FindTable(m_table) : nullptr;
    const int recordCount = table ? table->GetRecordCount() : 0;
    m_selection = {};
    // The keys and the condition are evaluated in this scope, which moves to each record in turn.
    const CScopeCloser scope(context, m_table, 0);
    const std::uint64_t worldReads = context.WorldReads();
    InsertionList selection;
    for (int record = 0; record < recordCount; ++record) {
        if (record == kRecordsThatShowAlikeness && table->GetVariableCount() == 0 &&
            context.WorldReads() == worldReads) {
            if (selection.Size() > 0) {
                m_selection = CursorSelection::AllAlike(recordCount, !m_keys.empty());
            }
            return;
        }
        if (Selects(context, record)) {
            selection.Insert(FindInsertPosition(context, selection, record), record);
        }
    }
    m_selection = CursorSelection(selection.ToVector());
}

int CVarTableCursor::GetSelectedRecord(int position) const {
    return position >= 0 && position < GetSelectedCount() ? m_selection[position] : -1;
}

int CVarTableCursor::GetPosition(int record) const {
    return m_selection.PositionOf(record);
}

bool CVarTableCursor::Selects(CMultiVarTable& context, int record) const {
    const CCalcBoolExpression* condition = m_condition.Tree();
    if (!condition) {
        return true;
    }
    context.MoveScope(record);
    return condition->Evaluate(context);
}

// A key may draw random numbers, so it is evaluated for every comparison.
int CVarTableCursor::Compare(CMultiVarTable& context, int recordA, int recordB) const {
    const auto evaluate = [&](const SortKey& key, int record) {
        context.MoveScope(record);
        return key.expression.EvaluateReal(context);
    };
    for (const SortKey& key : m_keys) {
        const double a = evaluate(key, recordA);
        const double b = evaluate(key, recordB);
        if (a > b || a < b) {
            return a > b ? key.direction : -key.direction;
        }
    }
    return 0;
}

// A record goes right behind the first equal one that the bisection meets, which need not be the last equal
// one. That is no stable order, but it is the one that subjects of existing treatments see. The list takes
// such an insertion in the middle without moving all records behind it, which made many equal keys slow.
int CVarTableCursor::FindInsertPosition(CMultiVarTable& context, const InsertionList& selection,
                                        int record) const {
    int low = -1;
    int high = selection.Size();
    while (!m_keys.empty() && high - low > 1) {
        const int middle = (low + high) / 2;
        const int order = Compare(context, record, selection[middle]);
        if (order == 0) {
            return middle + 1;
        }
        (order < 0 ? high : low) = middle;
    }
    return high;
}

}  // namespace murvel
