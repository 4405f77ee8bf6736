// A box in whose rectangle other boxes are placed.
#pragma once

#include <vector>

#include "model/boxes/window.h"
#include "model/items/checker.h"
#include "model/tree/node_list.h"

namespace murvel {

class QIVContainerWindow : public QIVWindow {
public:
    MURVEL_PERSISTENT("QIVContainerWindow")
    QIVContainerWindow();

    NodeList<QIVWindow> boxes;
    // Documents may hold some, but the editor adds none.
    NodeList<QIVChecker> checkers;

    bool CanContain(const QIVStageTreeItem& node) const override { return boxes.Accepts(node); }
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&boxes, &checkers}; }
};

}  // namespace murvel
