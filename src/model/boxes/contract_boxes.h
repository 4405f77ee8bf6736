// The boxes whose items stand for the records of a table: one adds records, the other lists them.
#pragma once

#include <cstdint>
#include <string>

#include "calc/tables/var_table_cursor.h"
#include "foundation/text/standard_names.h"
#include "model/boxes/item_boxes.h"

namespace murvel {

// A loaded box keeps a number that is none of these.
enum class TableLayout : std::int32_t { Horizontal = 0, Vertical = 1, List = 2 };

class QIVContractWorkWindow : public BoxWithButtons {
public:
    MURVEL_PERSISTENT("QIVContractWorkWindow")

    std::string table = strContracts;
    // Whether some records, and whether all of them, may stay empty.
    bool emptyAllowed = false;
    bool allEmptyAllowed = false;

    void DeclareVariables(CMultiVarTable& context, NodePath& path) override;
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void DeclareInputArrays(CMultiVarTable& target, NodePath& path) const override;
    void EncloseProgram(ProgramScopes& scopes) const override;
    void Serialize(CVersionArchive& archive) override;

protected:
    // The oldest documents hold buttons as captions, an empty one for no button.
    void AdoptOldCaptions(std::string caption, std::string noRecordCaption);
};

// The contract creation box.
class QIVMakeContractWindow : public QIVContractWorkWindow {
public:
    MURVEL_PERSISTENT("QIVMakeContractWindow")
    QIVMakeContractWindow();

    ExpressionText numRecords = "1";
    TableLayout tableLayout = TableLayout::Vertical;

    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void Serialize(CVersionArchive& archive) override;
};

// The contract list box. In the List layout a record is selected; in the others the records are edited.
class QIVShowContractWindow : public QIVContractWorkWindow {
public:
    MURVEL_PERSISTENT("QIVShowContractWindow")
    QIVShowContractWindow();
    // As the editor makes it: named after its layout.
    explicit QIVShowContractWindow(TableLayout layout);

    std::string ownerVariable;
    std::string condition = "TRUE";
    std::string sortFields;
    TableLayout tableLayout = TableLayout::Horizontal;
    // For the List layout.
    bool scrollAtStart = false;
    bool scrollAtEnd = true;
    bool selectBest = true;

    // The box keeps no selection: each screen that shows it makes a cursor of its own.
    CVarTableCursor MakeCursor() const { return {table, condition, sortFields}; }

    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    bool HasInput() const override;
    void Serialize(CVersionArchive& archive) override;
};

}  // namespace murvel
