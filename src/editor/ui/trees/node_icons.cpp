/*
 * Finds the icon of a tree node in two steps: the node gives a name, and the name gives an SVG
 * file in the resources. Nodes with an object are told apart by its class, and for two classes
 * also by its present state; nodes without one are told apart by their role. NodeIcons keeps what
 * it has loaded under the name, so nodes with the same name share one icon, and a node whose state
 * changes gets another one at the next call.
 */
#include "editor/ui/trees/node_icons.h"

#include "editor/trees/tree_node.h"
#include "platform/qt_conversions.h"
#include "plotquest/node_classes.h"

// A static library must ask for its resources, and can only do so outside any namespace.
static void InitTreeIcons() {
    Q_INIT_RESOURCE(tree_icons);
}

namespace murvel {
namespace {

// A base class has the icon of its plainest member.
struct IconName {
    // Overload resolution picks the overload for the argument's own class, or else the one for its
    // nearest base. A class derived from QIVPlotItem without a line of its own would thus get
    // "plot_point". The names must be literals, because NodeIcons keeps the views as map keys
    // without copying the characters.
    std::string_view operator()(const QIVStageTreeItem&) const { return "item"; }
    std::string_view operator()(const QIVStage&) const { return "stage"; }
    std::string_view operator()(const QIVDatabaseInfo&) const { return "table"; }
    std::string_view operator()(const QIVProgram&) const { return "program"; }
    std::string_view operator()(const QIVExternalProgram&) const { return "external_program"; }
    std::string_view operator()(const QIVTableLoader&) const { return "table_loader"; }
    std::string_view operator()(const QIVTableDumper&) const { return "table_dumper"; }
    std::string_view operator()(const QIVWindow&) const { return "standard_box"; }
    std::string_view operator()(const QIVHeaderWindow&) const { return "header_box"; }
    std::string_view operator()(const QIVHelpWindow&) const { return "help_box"; }
    std::string_view operator()(const QIVMultimediaWindow&) const { return "multimedia_box"; }
    std::string_view operator()(const QIVHistoryWindow&) const { return "history_box"; }
    std::string_view operator()(const QIVGridWindow&) const { return "grid_box"; }
    std::string_view operator()(const QIVButtonWindow&) const { return "calculator_box"; }
    std::string_view operator()(const QIVMessageWindow&) const { return "message_box"; }
    std::string_view operator()(const QIVMakeContractWindow&) const { return "contract_creation_box"; }
    std::string_view operator()(const QIVContainerWindow&) const { return "container_box"; }
    std::string_view operator()(const QIVPlotWindow&) const { return "plot_box"; }
    std::string_view operator()(const QIVChatterbox&) const { return "chat_box"; }
    std::string_view operator()(const QIVSlideShowWindow&) const { return "slide_show"; }
    std::string_view operator()(const QIVContractButton&) const { return "button"; }
    std::string_view operator()(const QIVChecker&) const { return "checker"; }
    std::string_view operator()(const QIVPlotInput&) const { return "plot_input"; }
    std::string_view operator()(const QIVPlotItem&) const { return "plot_point"; }
    std::string_view operator()(const QIVPlotLine&) const { return "plot_line"; }
    std::string_view operator()(const QIVPlotRect&) const { return "plot_rect"; }
    std::string_view operator()(const QIVPlotPie&) const { return "plot_pie"; }
    std::string_view operator()(const QIVPlotAxis&) const { return "plot_axis"; }
    std::string_view operator()(const QIVPlotText&) const { return "plot_text"; }
    std::string_view operator()(const QIVPlotGraph&) const { return "plot_graph"; }
    std::string_view operator()(const QIVSlideSequence&) const { return "slide_sequence"; }
    std::string_view operator()(const QIVSlide&) const { return "slide"; }
    std::string_view operator()(const QIVQuesterScreen&) const { return "question_form"; }
    std::string_view operator()(const QIVQuesterAdress&) const { return "address_form"; }
    std::string_view operator()(const QIVQuesterItem&) const { return "question"; }
    std::string_view operator()(const QIVQuesterRuler&) const { return "ruler"; }
    std::string_view operator()(const QIVQuesterButton&) const { return "form_button"; }

    std::string_view operator()(const QIVScreen& screen) const {
        // Read anew at each call, so the name must not be stored with the node.
        return screen.isActiveScreen ? "active_screen" : "waiting_screen";
    }
    std::string_view operator()(const QIVShowContractWindow& box) const {
        return box.tableLayout == TableLayout::List ? "contract_list_box" : "contract_grid_box";
    }
};

std::string_view IconNameOf(const TreeNode& node) {
    if (const QIVStageTreeItem* object = node.Object()) {
        return VisitNode<AllNodeClasses>(*object, IconName());
    }
    // Without an object there is no class to go by. Every role other than ProgramLine gets the
    // background icon here.
    return node.GetRole() == TreeNode::Role::ProgramLine ? "program_line" : "background";
}

}  // namespace

NodeIcons::NodeIcons() {
    // Must come before the first load in Of(), whose paths lie in these resources. Running it
    // again for a second NodeIcons does no harm.
    InitTreeIcons();
}

// The reference stays good as long as this NodeIcons lives, since a std::map does not move its
// elements when others are added.
const QIcon& NodeIcons::Of(const TreeNode& node) {
    const std::string_view name = IconNameOf(node);
    QIcon& icon = m_icons[name];
    // A name that is asked for the first time has just been given an empty icon, which is the sign
    // to load it. "plot_pie" becomes ":/trees/icons/plot_pie.svg".
    if (icon.isNull()) {
        icon = QIcon(QString(":/trees/icons/%1.svg").arg(ToQString(name)));
    }
    return icon;
}

}  // namespace murvel
