// The rows of a list that shows the records of a cursor's selection, one row for each.
#pragma once

#include <cstdint>
#include <string_view>

#include "calc/context/guards.h"
#include "calc/context/multi_var_table.h"
#include "calc/tables/var_table_cursor.h"
#include "client/screen/list_rows.h"

namespace murvel {

// `make` gives the row of a record in the scope of `table` at that record. When the selection's records are
// all alike and the first two rows came out alike without a random number or the clock, every other row
// would come out the same, so it is counted rather than made: a list over millions of such records costs
// what two of them do.
template <class MakeRow>
ListRows MakeSelectionRows(CMultiVarTable& tables, std::string_view table, const CursorSelection& selection,
                           MakeRow make) {
    constexpr int kRowsThatShowAlikeness = 2;
    const std::uint64_t worldReads = tables.WorldReads();
    ListRows rows;
    for (int position = 0; position < selection.size(); ++position) {
        if (position == kRowsThatShowAlikeness && selection.IsAlike() && rows.Runs().size() == 1 &&
            tables.WorldReads() == worldReads) {
            rows.Append(rows.back(), selection.size() - position);
            break;
        }
        const CScopeCloser scope(tables, table, selection[position]);
        rows.push_back(make());
    }
    return rows;
}

}  // namespace murvel
