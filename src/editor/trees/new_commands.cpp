/*
 * Lists the nodes that can be added to a treatment and to a questionnaire, as two constant tables
 * with the menu text, the keys, the noun and a function that makes a fresh node. The accessors
 * hand out views of the tables. The order of the rows is the order of the menus, and the
 * preference in a row tells the tree editor which place to try first. Whether the node fits there
 * is decided by the tree and not here.
 */
#include "editor/trees/new_commands.h"

#include "plotquest/node_classes.h"

namespace murvel {
namespace {

using enum Prefer;

// The constructor's arguments are template arguments, so every instance is a plain function
// without parameters, and its address fits the `make` pointer of a row. This lets one class serve
// two rows: QIVShowContractWindow is made once with TableLayout::List and once with
// TableLayout::Horizontal.
template <class Node, auto... arguments>
std::unique_ptr<QIVStageTreeItem> Make() {
    return std::make_unique<Node>(arguments...);
}

// Rows that share a submenu use the same constant, so their texts cannot drift apart.
constexpr std::string_view kBoxes = "New Box";
constexpr std::string_view kGraphics = "Graphics";
constexpr std::string_view kSlides = "Slide Show";

// Sibling tries the place behind the selected node and then the one before its first child;
// FirstChild tries them the other way round. With the background selected, a new stage goes behind
// it and becomes the first stage, while a new table is refused there and lands inside the
// background at index 0. Keys must stay unique within this table.
constexpr NewNodeCommand kTreatmentCommands[] = {
    {"", "New Stage...", "Ctrl+Alt+S", "a stage", Sibling, Make<QIVStage>},
    {"", "New Table...", "Ctrl+Alt+T", "a table", Sibling, Make<QIVDatabaseInfo>},
    {"", "New Table Loader...", "", "a table loader", FirstChild, Make<QIVTableLoader>},
    {"", "New Table Dumper...", "", "a table dumper", FirstChild, Make<QIVTableDumper>},
    {"", "New Program...", "Ctrl+Alt+P", "a program", FirstChild, Make<QIVProgram>},
    {"", "New External Program...", "", "an external program", FirstChild, Make<QIVExternalProgram>},
    {kBoxes, "Header Box...", "Ctrl+Alt+K", "a header box", Sibling, Make<QIVHeaderWindow>},
    {kBoxes, "Standard Box...", "Ctrl+Alt+D", "a standard box", Sibling, Make<QIVDialogWindow>},
    {kBoxes, "Calculator Button Box...", "", "a calculator button box", Sibling, Make<QIVButtonWindow>},
    {kBoxes, "History Box...", "Ctrl+Alt+H", "a history box", Sibling, Make<QIVHistoryWindow>},
    {kBoxes, "Help Box...", "Ctrl+Alt+F", "a help box", Sibling, Make<QIVHelpWindow>},
    {kBoxes, "Container Box...", "Ctrl+Alt+O", "a container box", Sibling, Make<QIVContainerWindow>},
    {kBoxes, "Grid Box...", "Ctrl+Alt+G", "a grid box", Sibling, Make<QIVGridWindow>},
    {kBoxes, "Contract Creation Box...", "Ctrl+Alt+V", "a contract creation box", Sibling,
     Make<QIVMakeContractWindow>},
    {kBoxes, "Contract List Box...", "Ctrl+Alt+W", "a contract list box", Sibling,
     Make<QIVShowContractWindow, TableLayout::List>},
    {kBoxes, "Contact Grid Box...", "Ctrl+Alt+Z", "a contract grid box", Sibling,
     Make<QIVShowContractWindow, TableLayout::Horizontal>},
    {kBoxes, "Message Box...", "Ctrl+Alt+M", "a message box", Sibling, Make<QIVMessageWindow>},
    {kBoxes, "New Multimedia Box...", "", "a multimedia box", Sibling, Make<QIVMultimediaWindow>},
    {kBoxes, "New Plot Box...", "", "a plot box", Sibling, Make<QIVPlotWindow>},
    {kBoxes, "New Chat Box...", "", "a chat box", Sibling, Make<QIVChatterbox>},
    {kBoxes, "New Slide Show...", "", "a slide show", Sibling, Make<QIVSlideShowWindow>},
    {"", "New Button...", "Ctrl+Alt+B", "a button", Sibling, Make<QIVContractButton>},
    {"", "New Checker...", "Ctrl+Alt+C", "a checker", Sibling, Make<QIVChecker>},
    {"", "New Item...", "Ctrl+Alt+I", "an item", Sibling, Make<QIVInfoItem>},
    {kGraphics, "New Point...", "", "a point", FirstChild, Make<QIVPlotPoint>},
    {kGraphics, "New Plot Input...", "", "a plot input", FirstChild, Make<QIVPlotInput>},
    {kGraphics, "New Plot Graph...", "", "a graph", FirstChild, Make<QIVPlotGraph>},
    {kGraphics, "New Plot Text...", "", "a plot text", FirstChild, Make<QIVPlotText>},
    {kGraphics, "New Line...", "", "a line", FirstChild, Make<QIVPlotLine>},
    {kGraphics, "New Rect ...", "", "a rectangle", FirstChild, Make<QIVPlotRect>},
    {kGraphics, "New Pie...", "", "a pie", FirstChild, Make<QIVPlotPie>},
    {kGraphics, "New Axis...", "", "an axis", FirstChild, Make<QIVPlotAxis>},
    {kSlides, "New Slide Sequence...", "", "a slide sequence", FirstChild, Make<QIVSlideSequence>},
    {kSlides, "New Slide...", "", "a slide", FirstChild, Make<QIVSlide>},
};

constexpr NewNodeCommand kQuestionnaireCommands[] = {
    {"", "New Adress Form", "Ctrl+Alt+A", "an address form", Sibling, Make<QIVQuesterAdress>},
    {"", "New Question Form", "Ctrl+Alt+Q", "a question form", Sibling, Make<QIVQuesterQuestionnaire>},
    {"", "New Ruler", "Ctrl+Alt+L", "a ruler", Sibling, Make<QIVQuesterRuler>},
    {"", "New Question", "Ctrl+Alt+I", "a question", Sibling, Make<QIVQuesterItem>},
    {"", "New Button", "Ctrl+Alt+B", "a button", Sibling, Make<QIVQuesterButton>},
};

}  // namespace

// The view refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const NewNodeCommand> TreatmentNewCommands() {
    return kTreatmentCommands;
}

std::span<const NewNodeCommand> QuestionnaireNewCommands() {
    return kQuestionnaireCommands;
}

}  // namespace murvel
