#include "model/boxes/contract_boxes.h"

#include <memory>
#include <utility>

#include "calc/context/guards.h"
#include "calc/language/text_functions.h"
#include "model/programs/program.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithButtonList = 7;
constexpr int kFirstVersionWithEmptyAllowed = 8;
constexpr int kFirstVersionWithSelectBest = 8;
constexpr int kFirstVersionWithAllEmptyAllowed = 9;

}  // namespace

void QIVContractWorkWindow::DeclareVariables(CMultiVarTable& context, NodePath& path) {
    const CScopeCloser record(context, table, 0);
    QIVStageTreeItem::DeclareVariables(context, path);
}

void QIVContractWorkWindow::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                                 NodePath& path) const {
    const CScopeCloser record(target, table, 0);
    QIVWindow::DeclareUsedVariables(target, source, path);
}

void QIVContractWorkWindow::DeclareInputArrays(CMultiVarTable& target, NodePath& path) const {
    const CScopeCloser record(target, table, 0);
    QIVStageTreeItem::DeclareInputArrays(target, path);
}

void QIVContractWorkWindow::EncloseProgram(ProgramScopes& scopes) const {
    scopes.EnterRecordOf(table);
}

void QIVContractWorkWindow::Serialize(CVersionArchive& archive) {
    const int version = archive.GetVersion();
    SerializeItems(archive);
    if (version >= kFirstVersionWithButtonList) {
        archive.Text(table);
        SerializeButtons(archive);
    } else {
        auto onlyButton = std::make_unique<QIVContractButton>();
        onlyButton->SerializeActions(archive);
        if (!onlyButton->Children().empty()) {
            buttons.Append(std::move(onlyButton));
        }
        archive.Text(table);
    }
    if (version >= kFirstVersionWithEmptyAllowed) {
        archive.Flag32(emptyAllowed);
    }
    if (version >= kFirstVersionWithAllEmptyAllowed) {
        archive.Flag32(allEmptyAllowed);
    }
}

void QIVContractWorkWindow::AdoptOldCaptions(std::string caption, std::string noRecordCaption) {
    if (!caption.empty()) {
        QIVContractButton& first = buttons.IsEmpty() ? buttons.AddNew() : buttons[0];
        first.caption = std::move(caption);
    }
    if (!noRecordCaption.empty()) {
        QIVContractButton& cancel = buttons.AddNew();
        cancel.caption = std::move(noRecordCaption);
        cancel.noRecordMadeOrSelected = true;
    }
}

QIVMakeContractWindow::QIVMakeContractWindow() {
    name = "Contract maker";
}

void QIVMakeContractWindow::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                                 NodePath& path) const {
    QIVContractWorkWindow::DeclareUsedVariables(target, source, path);
    DeclareExpressionVariables(numRecords, target, source);
}

void QIVMakeContractWindow::Serialize(CVersionArchive& archive) {
    QIVContractWorkWindow::Serialize(archive);
    SerializeText(archive, numRecords);
    SerializeReservedWords(archive);
    SerializeWord(archive, tableLayout);
    if (archive.GetVersion() < kFirstVersionWithButtonList) {
        std::string caption = archive.ReadText();
        AdoptOldCaptions(std::move(caption), archive.ReadText());
    }
}

QIVShowContractWindow::QIVShowContractWindow() {
    name = "show contracts";
}

QIVShowContractWindow::QIVShowContractWindow(TableLayout layout) : tableLayout(layout) {
    name = layout == TableLayout::List ? "Contract list" : "Contract table";
}

void QIVShowContractWindow::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                                 NodePath& path) const {
    QIVContractWorkWindow::DeclareUsedVariables(target, source, path);
    {
        const CScopeCloser record(target, table, 0);
        DeclareExpressionVariables(ownerVariable, target, source);
    }
    MakeCursor().DeclareVariables(target, source);
}

bool QIVShowContractWindow::HasInput() const {
    return tableLayout == TableLayout::List ? !buttons.IsEmpty() : QIVContractWorkWindow::HasInput();
}

void QIVShowContractWindow::Serialize(CVersionArchive& archive) {
    QIVContractWorkWindow::Serialize(archive);
    archive.Text(ownerVariable);
    archive.Text(condition);
    archive.Text(sortFields);
    SerializeReservedWords(archive);
    SerializeWord(archive, tableLayout);
    if (archive.GetVersion() < kFirstVersionWithButtonList) {
        std::string editCaption = archive.ReadText();
        std::string selectCaption = archive.ReadText();
        std::string noRecordCaption = archive.ReadText();
        if (tableLayout == TableLayout::List) {
            AdoptOldCaptions(std::move(selectCaption), std::move(noRecordCaption));
        } else {
            AdoptOldCaptions(std::move(editCaption), {});
        }
    }
    SerializeWord(archive, scrollAtStart);
    SerializeWord(archive, scrollAtEnd);
    if (archive.GetVersion() >= kFirstVersionWithSelectBest) {
        SerializeWord(archive, selectBest);
    }
}

}  // namespace murvel
