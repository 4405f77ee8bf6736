/*
 * Chooses the tree view for a document and fills in the menus that its kind needs. The base class
 * sets up the shared commands first, and the constructors here append to them, so the order of
 * appending is the order in the menus. Both views offer commands for new nodes but enable them
 * differently: a treatment asks for each command whether the selection has a place for its node, a
 * questionnaire only whether the tree can be edited.
 */
#include "editor/ui/trees/tree_views.h"

#include <optional>

#include "editor/ui/document_commands.h"
#include "editor/ui/parameter_table/matching_menu.h"
#include "editor/ui/trees/editable_tree_view.h"
#include "editor/ui/trees/find_dialog.h"
#include "platform/modal.h"

namespace murvel {
namespace {

class CPGXStageTreeView final : public CStageTreeView {
public:
    CPGXStageTreeView(const std::shared_ptr<CPGXServerDoc>& document, QWidget* parent)
        : CStageTreeView(document, parent), m_findInfo(document->GetWorkspace().GetFindInfo()) {
        m_commands.edit << NewSeparator(*this)
                        << NewCommand(*this, "Find...", {Qt::CTRL | Qt::Key_F},
                                      "Allows to search strings in the stage tree.", [this] { Find(); })
                        << NewCommand(*this, "Find Next", {Qt::CTRL | Qt::Key_G},
                                      "Searches the next occurrence in the stage tree.",
                                      [this] { m_tree.FindNext(m_findInfo); });

        const auto hasPlace = [this](const NewNodeCommand& command) {
            // The position depends on the node itself, so one is made just to ask. This runs again
            // at each change of the tree or the selection, so it should stay cheap.
            return m_tree.FindInsertPosition(m_tree.Selection(), *command.make(), command.prefer).has_value();
        };
        // The command holds a plain reference to the document and does not keep it alive.
        QAction* parameterTable = NewCommand(*this, "Parameter Table", {}, "Opens the parameter table",
                                             [&treatment = *document] { treatment.OnParameterTable(); });
        m_commands.document << NewInfoCommand() << NewSeparator(*this)
                            << NewNodeCommands(TreatmentNewCommands(), hasPlace) << NewSeparator(*this)
                            << NewExpandAllCommand() << parameterTable << NewCheckCommand(*this, *document)
                            << NewMatchingMenu(*this, document) << NewUtilitiesMenu(*this, *document);
    }

private:
    void Find() {
        const auto result = [](const CFindDialog& dialog) { return std::optional(dialog.Info()); };
        // Without a result, the earlier search stays as it was and nothing is searched. The dialog
        // starts from that search, so its text is offered again.
        if (const std::optional<CFindInfo> info = RunModal(new CFindDialog(m_findInfo, this), result)) {
            m_findInfo = *info;
            m_tree.FindNext(m_findInfo);
        }
    }

    // Refers to the object that GetFindInfo() returned, so Find() writes the new search there, and
    // Find Next reads it from there.
    CFindInfo& m_findInfo;
};

class QIVQuesterTreeView final : public CStageTreeView {
public:
    QIVQuesterTreeView(const std::shared_ptr<Document>& document, QWidget* parent)
        : CStageTreeView(document, parent) {
        const auto isEditable = [this](const NewNodeCommand&) { return m_tree.IsEditable(); };
        m_commands.document << NewInfoCommand() << NewSeparator(*this)
                            << NewNodeCommands(QuestionnaireNewCommands(), isEditable) << NewSeparator(*this)
                            << NewExpandAllCommand() << NewCheckCommand(*this, *document);
    }
};

}  // namespace

QWidget* NewTreeView(const std::shared_ptr<Document>& document, QWidget* parent) {
    // The actual class of the document decides. Whatever is not a CPGXServerDoc is shown as a
    // questionnaire, so a further kind of document needs its own test before the last return.
    if (const auto treatment = std::dynamic_pointer_cast<CPGXServerDoc>(document)) {
        return new CPGXStageTreeView(treatment, parent);
    }
    return new QIVQuesterTreeView(document, parent);
}

}  // namespace murvel
