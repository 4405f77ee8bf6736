/*
 * Edits a table declaration while protecting the standard tables, and lists the table names that
 * other dialogs offer. The trial is compared with the original first, then classified anew, and
 * finally passed to the general node check.
 */
#include "editor/edits/table_edit.h"

#include <algorithm>

#include "editor/checks/check_walk.h"
#include "editor/edits/node_edit.h"
#include "foundation/text/standard_names.h"

namespace murvel {
namespace {

// Only built-in tables are restricted; for others, lifetime and execution may change freely.
bool ChangesStandardBehavior(const QIVDatabaseInfo& original, const QIVDatabaseInfo& trial) {
    return original.builtIn && (trial.lifetime != original.lifetime || trial.execute != original.execute);
}

// A table that cannot be deleted keeps its name. No other may take it, or there would be two for good.
bool MovesFixedName(const QIVDatabaseInfo& original, const QIVDatabaseInfo& trial, const EditContext& place) {
    const auto isTaken = [&](const QIVDatabaseInfo& table) {
        return !table.CanDelete() && table.name == trial.name;
    };
    // An unchanged name passes at once. Otherwise neither the old nor the new name may belong to a
    // table that cannot be deleted.
    return trial.name != original.name &&
           (!original.CanDelete() || std::ranges::any_of(place.tables, isTaken));
}

}  // namespace

TableEdit::TableEdit(QIVDatabaseInfo& table, const EditContext& place)
    : Edit(table, [this, &place](QIVDatabaseInfo& trial) { return AdmitTable(trial, place); }) {}

void TableEdit::OnBehaviorClicked() {
    if (Original().builtIn) {
        // The name goes back too, so a rename typed before the click is lost.
        draft.name = Original().name;
        draft.lifetime = Original().lifetime;
        draft.execute = Original().execute;
    }
}

bool TableEdit::AdmitTable(QIVDatabaseInfo& trial, const EditContext& place) const {
    if (ChangesStandardBehavior(Original(), trial) || MovesFixedName(Original(), trial, place)) {
        return Refuse("You cannot modify the behavior of standard tables.");
    }
    // A table not recognized under its present name and settings becomes an ordinary one that can
    // be deleted.
    if (!trial.ClassifyTable()) {
        trial.builtIn = false;
        trial.deletable = true;
    }
    return AdmitNode(trial, place);
}

// Lists is the narrowest offer, ListsAndSubjects adds just the subjects table, and All skips the
// filter.
std::vector<std::string> OfferedTables(const EditContext& place, TableOffer offer) {
    std::vector<std::string> names;
    for (const QIVDatabaseInfo& table : place.tables) {
        if (offer == TableOffer::All || table.IsUserOrContractsTable() ||
            (offer == TableOffer::ListsAndSubjects && table.name == strSubjects)) {
            names.push_back(table.name);
        }
    }
    return names;
}

}  // namespace murvel
