#include "model/boxes/chatterbox.h"

#include "calc/context/guards.h"
#include "calc/language/text_functions.h"
#include "model/stored_fields.h"
#include "model/tree/input_variables.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithCentering = 32;

}  // namespace

QIVChatterbox::QIVChatterbox() {
    name = "Chat box";
}

void QIVChatterbox::DeclareVariables(CMultiVarTable& context, NodePath& path) {
    const CScopeCloser record(context, table, 0);
    if (NamesVariable(inputVariable)) {
        DeclareInputVariable(inputVariable, context, CValueString());
    }
    QIVStageTreeItem::DeclareVariables(context, path);
}

void QIVChatterbox::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                         NodePath& path) const {
    DeclareBoxVariables(target, source);
    {
        const CScopeCloser record(target, table, 0);
        if (inputVariable.ends_with(']')) {
            // The client evaluates the index too.
            DeclareExpressionVariables(inputVariable, target, source);
        } else if (NamesVariable(inputVariable)) {
            target.DeclareVariable(inputVariable, kInnermostScope, source);
        }
        DeclareExpressionVariables(inputLength, target, source);
        DeclareExpressionVariables(inputNumLines, target, source);
        DeclareInsertVariables(outputText, target, source);
        // QIVWindow's own part came first, outside the record.
        QIVStageTreeItem::DeclareUsedVariables(target, source, path);  // NOLINT(bugprone-parent-virtual-call)
    }
    MakeCursor().DeclareVariables(target, source);
}

void QIVChatterbox::DeclareInputArrays(CMultiVarTable& target, NodePath& /*path*/) const {
    const CScopeCloser record(target, table, 0);
    DeclareInputArray(inputVariable, target, CValueString());
}

void QIVChatterbox::Serialize(CVersionArchive& archive) {
    QIVWindow::Serialize(archive);
    archive.Text(table);
    archive.Text(inputVariable);
    SerializeText(archive, inputLength);
    SerializeText(archive, inputNumLines);
    archive.Text(condition);
    SerializeText(archive, outputText);
    archive.Flag32(outputTextWrap);
    if (archive.GetVersion() >= kFirstVersionWithCentering) {
        archive.Flag32(outputTextCentered);
    }
    SerializeActions(archive);
}

}  // namespace murvel
