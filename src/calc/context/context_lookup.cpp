// Reading variables through the scopes of a context, and reading texts that name them.
#include "calc/context/multi_var_table.h"
#include "calc/language/parse.h"
#include "calc/tables/var_table_cursor.h"
#include "foundation/app/dialogs.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

// Stands in a field for "no variable" or "no value".
constexpr std::string_view kPlaceholder = "_";

}  // namespace

// Unlike a view, the result tells an untyped cell from a missing one.
std::optional<CValue> CMultiVarTable::Read(const CVarTableDescriptor& scope, int row) const {
    const ValueView cell = Peek(scope, row);
    // An empty view alone does not decide it: the record's existence does.
    return cell || scope.table->HasRecord(scope.record) ? std::optional(CValue(cell)) : std::nullopt;
}

std::optional<CValue> CMultiVarTable::FindCell(const CVarName& name, int level) const {
    const Hit hit = Search<&CVarName::RowIn>(name, level);
    return hit.scope ? Read(*hit.scope, hit.index) : std::nullopt;
}

bool CMultiVarTable::GetValue(const CVarName& name, CValue& target, int level) const {
    const std::optional<CValue> cell = FindCell(name, level);
    if (cell) {
        target.Assign(*cell);
    }
    return cell.has_value();
}

// Works in two steps: the search gives the array's position among the table's arrays, and FindRow
// turns the index into a row, so the index of the returned hit is a row and no longer an array. If
// the array found lacks the element, the result is empty, and arrays of the same name further out
// are not tried.
CMultiVarTable::Hit CMultiVarTable::SearchElement(const CVarName& array, double index, int level) const {
    const Hit hit = Search<&CVarName::ArrayIn>(array, level);
    const int row = hit.scope ? hit.scope->table->GetArrays()[hit.index].FindRow(index) : -1;
    return row >= 0 ? Hit{hit.scope, row} : Hit{};
}

ValueView CMultiVarTable::PeekArrayElement(const CVarName& array, double index, int level) const {
    const Hit hit = SearchElement(array, index, level);
    return hit.scope ? Peek(*hit.scope, hit.index) : ValueView{};
}

std::optional<CValue> CMultiVarTable::FindArrayElementCell(const CVarName& array, double index,
                                                           int level) const {
    const Hit hit = SearchElement(array, index, level);
    return hit.scope ? Read(*hit.scope, hit.index) : std::nullopt;
}

// Looks at the innermost scope alone.
bool CMultiVarTable::HasArray(std::string_view name) const {
    const CVarTableDescriptor* scope = m_scopes.Innermost();
    return scope && scope->table && scope->table->HasArray(name);
}

std::optional<ArrayElement> CMultiVarTable::StrVarIsArray(std::string_view text) {
    // The first opening and the last closing bracket are taken, so that an index may hold an
    // element itself: "a[b[2]]" gives the name "a" and the index expression "b[2]".
    const std::size_t open = text.find('[');
    const std::size_t close = text.rfind(']');
    // Also covers a text without an opening bracket, since npos is above every position.
    if (close == std::string_view::npos || close < open) {
        return std::nullopt;
    }
    const auto index = ParseExpression(text.substr(open + 1, close - open - 1));
    if (!index) {
        ShowMessage("Please inform the Experimenter: ERROR in CVarList::StrVarIsArray");
        return std::nullopt;
    }
    // The index is evaluated now, so the same text can name another element once the scopes or
    // values change.
    return ArrayElement{std::string(Trim(text.substr(0, open))), index->EvaluateReal(*this)};
}

bool CMultiVarTable::IsValidVariableText(std::string_view text) {
    // The placeholder stands for no variable and is refused, though EvaluateTextInto accepts it as
    // an empty value.
    return StrVarIsArray(text) || (text != kPlaceholder && IsIdentifierText(text));
}

bool CMultiVarTable::EvaluateTextInto(std::string_view text, CValue& target) {
    if (text == kPlaceholder) {
        target.Reset();
        return true;
    }
    const auto expression = ParseExpression(text);
    // Syntax, type and names are all tested before the evaluation, so that a refused text leaves
    // the target as it was.
    if (!expression || !TypesCompatible(target.GetType(), expression->GetResultType(*this)) ||
        !expression->Check(*this)) {
        return false;
    }
    expression->Evaluate(*this, target);
    return true;
}

bool CMultiVarTable::CheckCursor(CVarTableCursor& cursor) {
    return cursor.Check(*this);
}

}  // namespace murvel
