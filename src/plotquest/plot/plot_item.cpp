/*
 * Gives all plot items their common storage, the rule for what they may contain, and the order in
 * which their variables are declared. A derived class usually supplies only DeclareDrawnVariables,
 * which is called between the display condition and the children.
 */
#include "plotquest/plot/plot_item.h"

#include "plotquest/plot/plot_input.h"
#include "plotquest/text_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithName = 20;

}  // namespace

bool QIVPlotItem::CanContain(const QIVStageTreeItem& node) const {
    return NodeAs<QIVPlotInput>(&node) != nullptr;
}

void QIVPlotItem::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                       NodePath& path) const {
    DeclareTextVariables(target, source, displayCondition);
    DeclareDrawnVariables(target, source);
    QIVStageTreeItem::DeclareUsedVariables(target, source, path);
}

void QIVPlotItem::Serialize(CVersionArchive& archive) {
    // Version 19 holds only the items, versions 20 to 26 the name too, and version 27 adds the
    // condition between them.
    if (archive.GetVersion() >= kFirstVersionWithName) {
        archive.Text(name);
    }
    if (archive.GetVersion() >= kFirstVersionWithDisplayCondition) {
        SerializeText(archive, displayCondition);
    }
    items.Serialize(archive);
}

}  // namespace murvel
