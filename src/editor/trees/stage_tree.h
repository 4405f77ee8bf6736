// The tree of a treatment: the background, followed by the stages.
#pragma once

#include "editor/trees/tree_editor.h"
#include "model/treatment/background.h"

namespace murvel {

class CPGXServerDoc;

class StageTree final : public TreeEditor {
public:
    explicit StageTree(CPGXServerDoc& document);

    // From the model and back to it. The general parameters take no part in either.
    void RebuildTree(const CPGXGenParam& background);
    void SyncTo(CPGXGenParam& background);

    bool EditSelectedNode() override;

private:
    bool CanInsertAt(TreePlace place, const QIVStageTreeItem& object) const override;
    bool CanAdd(const QIVStageTreeItem& object) const override;
    void PasteSubtree(const TreeNode& subtree) override;
    EditContext MakeContextOf(const TreeNode& node) const override;

    CPGXServerDoc& m_treatmentDocument;
};

}  // namespace murvel
