// How a tree asks for the modal dialog of a node. Both operations get a copy, which the tree takes over once
// it has made sure that it still may; so a dialog needs to know nothing of documents or runs.
#pragma once

#include <functional>

#include "editor/trees/edit_context.h"

namespace murvel {

class NodeDialogs {
public:
    // Whether the treatment can take these parameters. It has shown a message when it says no.
    using AdmitParameters = std::function<bool(const CGenParam&)>;

    virtual ~NodeDialogs() = default;

    // The node is one of a treatment or of a questionnaire, and has no children. True when the dialog was
    // confirmed and the node holds its values. A class without a dialog beeps and gives false.
    virtual bool EditNode(QIVStageTreeItem& node, const EditContext& context) = 0;

    // The dialog of the background. OK asks `admit` last, and stays open if it refuses. Bankruptcy rules that
    // were confirmed in their own dialog are in `parameters` even when the result is false.
    virtual bool EditGeneralParameters(CGenParam& parameters, const AdmitParameters& admit) = 0;
};

}  // namespace murvel
