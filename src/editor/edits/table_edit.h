// The edit of a table declaration, which keeps the standard tables as they are, and the tables that the other
// dialogs offer.
#pragma once

#include <string>
#include <vector>

#include "editor/edits/edit.h"
#include "editor/trees/edit_context.h"

namespace murvel {

class TableEdit : public Edit<QIVDatabaseInfo> {
public:
    TableEdit(QIVDatabaseInfo& table, const EditContext& place);

    // After a choice of the lifetime or the execution. For a standard table it is taken back.
    void OnBehaviorClicked();

private:
    bool AdmitTable(QIVDatabaseInfo& trial, const EditContext& place) const;
};

enum class TableOffer {
    All,
    // The user's own tables and "contracts".
    Lists,
    ListsAndSubjects,
};

// In the order of their declarations.
std::vector<std::string> OfferedTables(const EditContext& place, TableOffer offer);

}  // namespace murvel
