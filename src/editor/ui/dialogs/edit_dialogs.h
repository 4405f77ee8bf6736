// The dialogs that the trees ask for. Each opens over the program's front window.
#pragma once

#include "editor/trees/node_dialogs.h"

namespace murvel {

class EditDialogs final : public NodeDialogs {
public:
    bool EditNode(QIVStageTreeItem& node, const EditContext& context) override;
    bool EditGeneralParameters(CGenParam& parameters, const AdmitParameters& admit) override;
};

}  // namespace murvel
