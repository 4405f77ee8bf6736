#include "plotquest/node_classes.h"
#include "tests/plotquest/support/full_documents.h"

namespace murvel::test {
namespace {

// The treatment has no automatic scopes, so its texts hardly read a variable.
constexpr char kOwnTable[] = "offers";

template <class Box>
Box& AddBox(NodeList<QIVWindow>& boxes, const char* name) {
    Box& box = boxes.AddNew<Box>();
    box.name = name;
    box.hasFrame = false;
    box.width = "1p";
    box.height = "2%";
    box.left = "3p";
    box.right = "4%";
    box.top = "5p";
    box.bottom = "6%";
    box.cutLeft = box.cutRight = box.cutTop = box.cutBottom = true;
    box.displayCondition = "1 < 2";
    return box;
}

void AddPrograms(NodeList<QIVAnyProgram>& programs) {
    auto& program = programs.AddNew<QIVProgram>();
    program.table = kOwnTable;
    program.condition = "2 < 3";
    program.ownerVariable = "Owner";
    program.program = "Owner = 1;\r\nif (Owner > 0) {\r\n\tNote = \"}\"; // {\r\n}";

    auto& external = programs.AddNew<QIVExternalProgram>();
    external.condition = "3 < 4";
    external.runOnClient = true;
    external.startNewProgram = false;
    external.commandLine = "viewer \"a b\"";
    external.currentDirectory = "c:\\temp";

    auto& dumper = programs.AddNew<QIVTableDumper>();
    dumper.condition = "4 < 5";
    dumper.outputFileName = "dump.txt";
    dumper.tableDescriptions = "globals; offers";

    auto& loader = programs.AddNew<QIVTableLoader>();
    loader.condition = "5 > 6";
    loader.inputReplaceFileName = "replace.txt";
    loader.inputAppendFileName = "append.txt";
    loader.inputModifyFileName = "modify.txt";
    loader.inputModifyFileKeyVars = "Key";
}

void AddChecker(NodeList<QIVChecker>& checkers) {
    QIVChecker& checker = checkers.AddNew();
    checker.condition = "6 < 7";
    checker.message = "Sure?";
    checker.yesButtonStr = "Yes, sure";
    checker.noButtonStr = "No, back";
}

void AddActions(ResponseActions& actions) {
    actions.checkers.AddNew();
    actions.programs.AddNew<QIVTableDumper>();
}

void AddItem(NodeList<QIVInfoItem>& items) {
    QIVInfoItem& item = items.AddNew();
    item.label = "Your\tbid";
    item.variable = "Bid";
    item.format = "!radio: 1 = \"one\"; 2 = \"two\";";
    item.input = item.showDefault = item.emptyAllowed = true;
    item.min = "-1";
    item.max = "9";
    item.defaultValue = "2";
    AddChecker(item.checkers);
    item.programs.AddNew<QIVExternalProgram>();
}

void AddCancelButton(NodeList<QIVContractButton>& buttons) {
    QIVContractButton& button = buttons.AddNew();
    button.caption = "Give \"up\"";
    button.clearInputAfterOk = button.noRecordMadeOrSelected = true;
    button.terminateStage = button.doNotTerminateStage = true;
    button.specialButtonColor = true;
    button.buttonColor = 255;
    AddActions(button);
}

template <class Box>
Box& AddButtonBox(NodeList<QIVWindow>& boxes, const char* name, ButtonPosition position) {
    Box& box = AddBox<Box>(boxes, name);
    box.buttonPosition = position;
    box.buttonSequence = ButtonSequence::Vertical;
    return box;
}

void AddPlainBoxes(NodeList<QIVWindow>& boxes) {
    auto& header = AddBox<QIVHeaderWindow>(boxes, "Head");
    header.showPeriods = header.showNumPeriods = header.showTime = false;
    header.periodText = "Round";
    header.periodOfText = "out of";
    header.practicePeriodPrefix = "Test ";
    header.timeStr = "Seconds";
    header.pleaseDecideText = "Hurry";

    auto& help = AddBox<QIVHelpWindow>(boxes, "Advice");
    help.label = "Hint";
    help.help = "First\r\nsecond\r\n\r\n  indented";

    AddBox<QIVMessageWindow>(boxes, "News").initialMessage = "Hello";
    AddBox<QIVButtonWindow>(boxes, "Sums");

    auto& media = AddBox<QIVMultimediaWindow>(boxes, "Film");
    media.url = "film.avi";
    media.startAfter = "3";
    media.volume = "50";
    media.doRepeat = media.maintainAspectRatio = media.enlargeToFit = true;
    media.shrinkToFit = media.allowUserControl = media.rewind = true;
}

void AddItemBoxes(NodeList<QIVWindow>& boxes) {
    AddItem(AddButtonBox<QIVDialogWindow>(boxes, "Plain", ButtonPosition::TopLeft).items);

    auto& grid = AddButtonBox<QIVGridWindow>(boxes, "Cells", ButtonPosition::MiddleRight);
    grid.numRows = 2;
    grid.numColumns = 3;
    grid.firstColumnWidth = 50.5;
    grid.firstRowHeight = 0.3;
    grid.fieldsInRows = grid.inFieldLabelsAllowed = grid.firstRowIsLabel = grid.firstColumnIsLabel = true;
    grid.labelSeparators = grid.rowSeparators = grid.columnSeparators = true;

    auto& history = AddBox<QIVHistoryWindow>(boxes, "Past");
    history.showCurrentPeriod = false;
    QIVInfoItem& column = history.items.AddNew();
    column.variable = "Profit + 1";
    column.format = "0.1";
}

void AddTableBoxes(NodeList<QIVWindow>& boxes) {
    auto& make = AddButtonBox<QIVMakeContractWindow>(boxes, "Make", ButtonPosition::BottomMiddle);
    make.table = kOwnTable;
    make.emptyAllowed = make.allEmptyAllowed = true;
    make.numRecords = "1 + 1";
    make.tableLayout = TableLayout::Horizontal;
    make.items.AddNew().label = "Text";
    AddCancelButton(make.buttons);

    auto& list = AddButtonBox<QIVShowContractWindow>(boxes, "Pick", ButtonPosition::TopMiddle);
    list.table = kOwnTable;
    list.emptyAllowed = list.allEmptyAllowed = true;
    list.ownerVariable = "Owner";
    list.condition = "Owner > 0";
    list.sortFields = "Owner; -Period";
    list.tableLayout = TableLayout::List;
    list.scrollAtStart = true;
    list.scrollAtEnd = list.selectBest = false;
    boxes.AddNew<QIVShowContractWindow>(TableLayout::Vertical);

    auto& chat = AddBox<QIVChatterbox>(boxes, "Talk");
    chat.table = kOwnTable;
    chat.inputVariable = "Words";
    chat.inputLength = "80";
    chat.inputNumLines = "2";
    chat.condition = "Owner > 1";
    chat.outputText = "<>Says: <Words|-1>";
    chat.outputTextWrap = chat.outputTextCentered = true;
    AddActions(chat);
}

void AddSlideShow(NodeList<QIVWindow>& boxes) {
    auto& show = AddBox<QIVSlideShowWindow>(boxes, "Show");
    show.skipDelayed = true;

    auto& sequence = show.slides.AddNew<QIVSlideSequence>();
    sequence.name = "Series";
    sequence.displayCondition = "7 < 8";
    sequence.table = kOwnTable;
    sequence.condition = "Owner > 2";
    sequence.sorting = "-Owner; Period";
    sequence.repetition = "4";

    auto& slide = sequence.slides.AddNew<QIVSlide>();
    slide.name = "Picture";
    slide.displayCondition = "8 < 9";
    slide.duration = "0.5";
    slide.boxes.AddNew<QIVPlotWindow>().name = "Canvas";
}

template <class Item>
Item& AddPlotItem(NodeList<QIVPlotItem>& items, const char* name) {
    Item& item = items.AddNew<Item>();
    item.name = name;
    item.displayCondition = "0 < 1";
    return item;
}

template <class Item>
Item& AddOutlinedItem(NodeList<QIVPlotItem>& items, const char* name) {
    Item& item = AddPlotItem<Item>(items, name);
    item.lineColor = "rgb(1,0,0)";
    item.lineWidth = "20";
    return item;
}

template <class Item>
Item& AddFilledItem(NodeList<QIVPlotItem>& items, const char* name) {
    Item& item = AddOutlinedItem<Item>(items, name);
    item.x = "1";
    item.y = "2";
    item.fillColor = "rgb(0,1,0)";
    return item;
}

void AddPlotInput(NodeList<QIVPlotItem>& items) {
    auto& input = AddPlotItem<QIVPlotInput>(items, "Move");
    input.event = PlotInputEvent::KeyPressed;
    input.key = 'a';
    for (const auto modifier : {PlotKeyModifier::Shift, PlotKeyModifier::Alt, PlotKeyModifier::Ctrl}) {
        input.AddModifier(modifier);
    }
    input.action = PlotInputAction::Drag;
    input.table = kOwnTable;
    input.xVariable = "AtX";
    input.yVariable = "AtY";
    input.dragSnapX0 = "FromX";
    input.dragSnapY0 = "FromY";
    input.dragSnapX = "ToX";
    input.dragSnapY = "ToY";
    input.dragSnapXCorrected = "SnapX";
    input.dragSnapYCorrected = "SnapY";
    input.dragSnapProgram = "SnapX = ToX;\r\nSnapY = ToY;";
    input.leaveStage = true;
    AddActions(input);
}

void AddAxis(NodeList<QIVPlotItem>& items) {
    auto& axis = AddOutlinedItem<QIVPlotAxis>(items, "Scale");
    axis.isXAxis = false;
    axis.position = "1";
    axis.from = "2";
    axis.to = "3";
    axis.tickDistance = "4";
    axis.gridFrom = "5";
    axis.gridTo = "6";
    axis.gridIncrement = "7";
    axis.dataLabelDistance = "8";
    axis.dataLabelFormat = "!text: 1 = 'low'; 2 = 'high';";
    axis.caption = "Height";
}

void AddGraph(NodeList<QIVPlotItem>& items) {
    auto& graph = AddPlotItem<QIVPlotGraph>(items, "Curve");
    graph.table = kOwnTable;
    graph.condition = "Owner > 3";
    graph.sorting = "Period; Owner";
    graph.connectionColor = "rgb(0,0,1)";
    graph.connectionWidth = "2";
    graph.fillColor = "rgb(0,1,1)";
    graph.fillToXAxis = graph.connectToPreviousPoint = true;

    auto& point = AddFilledItem<QIVPlotPoint>(graph.items, "Dot");
    point.isStar = true;
    point.size = "3";
    point.numEdges = "6";
    point.startAt = "30";
    AddPlotInput(point.items);
}

void AddLineAndPie(NodeList<QIVPlotItem>& items) {
    auto& line = AddOutlinedItem<QIVPlotLine>(items, "Arrow");
    line.x1 = "1";
    line.y1 = "2";
    line.x2 = "3";
    line.y2 = "4";
    line.arrowSize1 = "5";
    line.arrowSize2 = "6";
    line.arrowWidth = "7";
    line.arrowClosed = true;

    auto& pie = AddFilledItem<QIVPlotPie>(items, "Sector");
    pie.xRadius = "3";
    pie.yRadius = "4";
    pie.angleStart = "5";
    pie.angleSize = "6";
    pie.noCenterLines = true;
}

// The text format keeps either maintainAspectRatio or centered, whichever counts.
void AddRects(NodeList<QIVPlotItem>& items) {
    auto& rect = AddFilledItem<QIVPlotRect>(items, "Frame");
    rect.width = "3";
    rect.height = "4";
    rect.top = "5";
    rect.left = "6";
    rect.bottom = "7";
    rect.right = "8";
    rect.picture = "fitted.bmp";
    rect.resizeToFit = rect.maintainAspectRatio = true;

    auto& centered = items.AddNew<QIVPlotRect>();
    centered.picture = "centered.bmp";
    centered.centered = true;
}

void AddPlotText(NodeList<QIVPlotItem>& items) {
    auto& text = AddPlotItem<QIVPlotText>(items, "Words");
    text.text = "Say \"hello\"";
    text.x = "1";
    text.y = "2";
    text.width = "3";
    text.horizontalAlignment = PlotHorizontalAlignment::Right;
    text.verticalAlignment = PlotVerticalAlignment::Bottom;
    text.orientation = "4";
    text.textColor = "rgb(1,1,0)";
    text.font = "Liberation Serif";
    text.bold = "1 > 0";
    text.italic = "2 > 0";
    text.underline = "3 > 0";
    text.fontSize = "18";
}

void AddPlotBox(NodeList<QIVWindow>& boxes) {
    auto& plot = AddBox<QIVPlotWindow>(boxes, "Chart");
    plot.bgColor = "rgb(1,1,1)";
    plot.maintainAspectRatio = true;
    plot.xBorderDist = "7";
    plot.yBorderDist = "8";
    plot.xAxisType = PlotAxisType::Categorical;
    plot.yAxisType = PlotAxisType::Logarithmic;
    plot.xLeft = "9";
    plot.xRight = "10";
    plot.yBottom = "11";
    plot.yTop = "12";
    plot.movePointerToX = "13";
    plot.movePointerToY = "14";
    AddAxis(plot.items);
    AddGraph(plot.items);
    AddLineAndPie(plot.items);
    AddRects(plot.items);
    AddPlotText(plot.items);
}

void AddStage(CPGXGenParam& background) {
    QIVStage& stage = background.stages.AddNew();
    stage.name = "Trade {fast}";
    stage.startWaitForAll = false;
    stage.startCondition = "Subject > 0";
    stage.singleEntry = stage.singleEntryContinuation = true;
    stage.timeoutType = TimeoutType::Never;
    stage.timeout = "45";
    stage.programs.AddNew<QIVProgram>().program = "Profit = 1;";

    QIVScreen& screen = stage.activeScreen;
    screen.usesBackground = false;
    screen.withAlertScreen = screen.noAlertScreen = true;
    auto& container = AddBox<QIVContainerWindow>(screen.boxes, "Frame");
    AddItemBoxes(container.boxes);
    AddTableBoxes(screen.boxes);
    AddPlotBox(screen.boxes);
    AddSlideShow(stage.waitingScreen.boxes);
}

void SetGeneralParameters(CGenParam& parameters) {
    parameters.numSubjects = 2;
    parameters.numGroups = 2;
    parameters.numPracticePeriods = 1;
    parameters.numActualPeriods = 2;
    parameters.exchangeRate = 0.00002;
    parameters.startEndowment = -12.5;
    parameters.showUpFee = 0.3;
    parameters.noAutoscope = parameters.firstBoxesOnTop = true;

    QIVBancruptRules& rules = parameters.bancruptRules;
    rules.showUpFeeAwayText = "Use the fee?";
    rules.showUpFeeAwayYesText = "Use it";
    rules.showUpFeeAwayNoText = "Keep it";
    rules.moneyAwayText = "Go on?";
    rules.moneyAwayYesText = "Go on";
    rules.moneyAwayNoText = "Stop";
    rules.bancruptWaitText = "Wait here";
}

void AddTables(CPGXGenParam& background) {
    for (QIVDatabaseInfo& builtIn : background.tables) {
        builtIn.uses = builtIn.name == strSession ? "Bonus" : "";
    }
    QIVDatabaseInfo& table = background.tables.AddNew(kOwnTable);
    table.lifetime = TableLifetime::Session;
    table.execute = TableExecute::WithLast;
    table.uses = "Kept, AlsoKept";
}

void FillParameterTable(CGameParam& table) {
    table.GetRole(0).text = "Buyer";
    table.GetRole(0).program = "Profit = 2;";
    table.GetPeriodRow(0).prompt = "Ready?";
    table.GetPeriodRow(0).program = "Rate = 3;";
    for (int row = 0; row < table.GetNumPeriods(); ++row) {
        table.GetCell(row, 0).group = row == 0 ? 0 : 2;
        table.GetCell(row, 1).group = 1;
    }
    table.GetCell(0, 0).text = "Anna";
    table.GetCell(0, 0).program = "Profit = 4;";
}

}  // namespace

std::unique_ptr<CPGXGameParam> MakeFullTreatment() {
    auto treatment = std::make_unique<CPGXGameParam>();
    CPGXGenParam& background = treatment->GetBackground();
    SetGeneralParameters(background);
    AddTables(background);
    AddPrograms(background.programs);
    background.activeScreen.DeleteChildren();
    background.waitingScreen.DeleteChildren();
    AddPlainBoxes(background.activeScreen.boxes);
    AddStage(background);
    background.Number();
    treatment->SyncWithGenParam();
    FillParameterTable(*treatment);
    return treatment;
}

}  // namespace murvel::test
