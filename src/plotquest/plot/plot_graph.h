// Draws its items once for each selected record of a table, with that record as the innermost scope.
#pragma once

#include <string>

#include "calc/tables/var_table_cursor.h"
#include "foundation/text/standard_names.h"
#include "plotquest/plot/plot_item.h"

namespace murvel {

class QIVPlotGraph : public QIVPlotItem {
public:
    MURVEL_PERSISTENT("QIVPlotGraph")

    std::string table = strContracts;
    std::string condition = "TRUE";
    std::string sorting;
    // The line through the points of successive records, and the area that it encloses.
    ColorText connectionColor;
    ExpressionText connectionWidth;
    ColorText fillColor;
    bool fillToXAxis = false;
    // Kept and edited, but without effect: all selected records are connected.
    bool connectToPreviousPoint = false;

    CVarTableCursor MakeCursor() const { return {table, condition, sorting}; }

    bool CanContain(const QIVStageTreeItem& node) const override { return items.Accepts(node); }
    void DeclareVariables(CMultiVarTable& context, NodePath& path) override;
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void DeclareInputArrays(CMultiVarTable& target, NodePath& path) const override;
    void EncloseProgram(ProgramScopes& scopes) const override;
    // Inputs below a graph do not count, so they do not switch off the stage's timeout.
    bool HasInput() const override { return false; }
    void Serialize(CVersionArchive& archive) override;
};

}  // namespace murvel
