// The chat box: it shows the records of a table as lines of text, and lets the subject add one.
#pragma once

#include <string>
#include <vector>

#include "calc/tables/var_table_cursor.h"
#include "foundation/text/standard_names.h"
#include "model/boxes/window.h"
#include "model/items/response_actions.h"

namespace murvel {

class QIVChatterbox : public QIVWindow, public ResponseActions {
public:
    MURVEL_PERSISTENT("QIVChatterbox")
    QIVChatterbox();

    std::string table = strContracts;
    // Empty for a box that only shows lines.
    std::string inputVariable;
    ExpressionText inputLength;
    ExpressionText inputNumLines;
    std::string condition = "TRUE";
    InsertText outputText = "<><|-1>";
    bool outputTextWrap = false;
    bool outputTextCentered = false;

    // As in QIVShowContractWindow. The lines are never sorted.
    CVarTableCursor MakeCursor() const { return {table, condition, {}}; }

    void DeclareVariables(CMultiVarTable& context, NodePath& path) override;
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void DeclareInputArrays(CMultiVarTable& target, NodePath& path) const override;
    bool HasInput() const override { return !inputVariable.empty(); }
    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&checkers, &programs}; }
};

}  // namespace murvel
