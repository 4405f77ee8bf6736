// The base of everything in a plot box. Nearly every property of a plot item is a text that the client
// evaluates each time it draws; an empty text means that the property is not given.
#pragma once

#include <string>
#include <vector>

#include "calc/language/source_text.h"
#include "model/tree/node_list.h"

namespace murvel {

class QIVPlotItem : public QIVStageTreeItem {
public:
    MURVEL_PERSISTENT("QIVPlotItem")

    std::string name;
    // Empty: the item is always drawn, or the input always applies.
    ConditionText displayCondition;
    // A loaded item may hold any plot item, whatever CanContain says.
    NodeList<QIVPlotItem> items;

    // Plot inputs.
    bool CanContain(const QIVStageTreeItem& node) const override;

    // The display condition, DeclareDrawnVariables, then the children.
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void Serialize(CVersionArchive& archive) override;

protected:
    static constexpr int kFirstVersionWithDisplayCondition = 27;

    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&items}; }

    // Declares what the texts of the item's own class read.
    virtual void DeclareDrawnVariables(CMultiVarTable& /*target*/, const CMultiVarTable& /*source*/) const {}
};

}  // namespace murvel
