/*
 * Lists the entries of stages, tables, programs, items, buttons and checkers, with one description
 * for both directions. An export runs a description once, so the order of its calls is the order
 * in the file. An import runs it for every keyword, and the matching entry takes the word, so
 * entries may come in another order. Child nodes are found through the formats that
 * AddStageFormats registers, whereas the two screens of a stage are fixed members and go through
 * DescribeScreens.
 */
#include "model/items/contract_button.h"
#include "model/items/info_item.h"
#include "model/programs/external_program.h"
#include "model/programs/program.h"
#include "model/programs/table_transfer.h"
#include "model/text_format/model_formats.h"
#include "model/text_format/text_block.h"
#include "model/treatment/database_info.h"
#include "model/treatment/stage.h"

namespace murvel {
namespace {

// In these three lists the position of a word is the value that it stands for, "always" being 1.
// Reordering a list changes the meaning of stored values.
constexpr std::string_view kTimeoutTypes[] = {"ifnoinput", "always", "never"};
constexpr std::string_view kLifetimes[] = {"PERIOD", "TREATMENT", "SESSION"};
constexpr std::string_view kExecutions[] = {"WITHFIRST", "WITHEACH", "WITHLAST"};

// An empty condition is left for the treatment check to judge.
void DescribeCondition(TextBlock& block, ConditionText& condition, IfEmpty ifEmpty, std::string_view error) {
    // The condition is compiled only right after its entry has been read, which is also when there
    // is an import to report to.
    if (block.Expression("condition", condition, ifEmpty) && !condition.IsEmpty() && !condition.Compile()) {
        block.In().ReportError(error);
    }
}

void DescribeProgramCondition(TextBlock& block, QIVAnyProgram& program) {
    DescribeCondition(block, program.condition, IfEmpty::LeftOut, "Syntax error in condition");
}

void DescribeProgram(TextBlock& block, QIVProgram& program) {
    block.Word("table", program.table, IfEmpty::Written);
    DescribeProgramCondition(block, program);
    block.Word("ownervariable", program.ownerVariable);
    block.Program(program.program);
    if (block.IsReading()) {
        // A second keyword for the same field, accepted by an import only; an export writes just
        // "table". If a file has both, the one that comes later stays.
        block.Word("db", program.table);
    }
}

void DescribeExternalProgram(TextBlock& block, QIVExternalProgram& program) {
    DescribeProgramCondition(block, program);
    block.Flag("runonclient", program.runOnClient);
    block.Flag("startnewprogram", program.startNewProgram);
    block.String("commandline", program.commandLine);
    block.String("currentdirectory", program.currentDirectory);
}

void DescribeTableDumper(TextBlock& block, QIVTableDumper& dumper) {
    DescribeProgramCondition(block, dumper);
    block.String("outputfilename", dumper.outputFileName);
    block.String("tabledescriptions", dumper.tableDescriptions);
}

void DescribeTableLoader(TextBlock& block, QIVTableLoader& loader) {
    DescribeProgramCondition(block, loader);
    block.String("inputreplacefilename", loader.inputReplaceFileName);
    block.String("inputappendfilename", loader.inputAppendFileName);
    block.String("inputmodifyfilename", loader.inputModifyFileName);
    block.String("inputmodifyfilekeyvars", loader.inputModifyFileKeyVars);
}

void DescribeChecker(TextBlock& block, QIVChecker& checker) {
    DescribeCondition(block, checker.condition, IfEmpty::Written, "Syntax error in expression");
    block.String("message", checker.message);
    block.String("yesButtonStr", checker.yesButtonStr);
    // Written even when empty, so that the file shows the difference between an empty text and an
    // entry that is not there.
    block.String("noButtonStr", checker.noButtonStr, IfEmpty::Written);
}

void DescribeItem(TextBlock& block, QIVInfoItem& item) {
    block.String("label", item.label);
    // An item without a variable is a mere label, and an export leaves out what describes the
    // variable.
    if (block.WritesIf(!item.variable.empty())) {
        block.Expression("variable", item.variable);
        block.String("format", item.format);
        block.Flag("input", item.input);
    }
    // Limits and defaults matter for input only. An item that just displays its variable is
    // written without them, whatever the fields hold.
    if (block.WritesIf(!item.variable.empty() && item.input)) {
        block.Flag("showdefault", item.showDefault);
        block.Flag("emptyallowed", item.emptyAllowed);
        block.Expression("min", item.min);
        block.Expression("max", item.max);
        block.Expression("defaultvalue", item.defaultValue);
    }
    DescribeResponseActions(block, item);
}

// The caption is no entry here: it stands in the heading, as the registration of "button" below
// arranges.
void DescribeButton(TextBlock& block, QIVContractButton& button) {
    block.Flag("clearinputafterok", button.clearInputAfterOk);
    block.Flag("norecordmadeorselected", button.noRecordMadeOrSelected);
    block.Flag("terminatestage", button.terminateStage);
    block.Flag("donotterminatestage", button.doNotTerminateStage);
    block.Flag("specialbuttoncolor", button.specialButtonColor);
    block.Integer("buttoncolor", button.buttonColor);
    DescribeResponseActions(block, button);
}

void DescribeTable(TextBlock& block, QIVDatabaseInfo& table) {
    if (block.WritesIf(!table.builtIn)) {
        // The second word is what an export writes for a value outside the list: 0 gives "PERIOD",
        // while 3 gives "SESSION". The built-in tables have neither of these two entries in an
        // export.
        block.Choice("lifetime", table.lifetime, {kLifetimes, "SESSION"});
        block.Choice("execute", table.execute, {kExecutions, "WITHLAST"});
    }
    block.String("uses", table.uses);
}

void DescribeScreen(TextBlock& block, QIVScreen& screen) {
    block.Flag("usesbg", screen.usesBackground);
    block.Flag("withalertscreen", screen.withAlertScreen);
    block.Flag("noalertscreen", screen.noAlertScreen);
    // Both lists are offered the same keyword in turn. One that does not accept the kind of node
    // leaves the word untaken, so the next can try it.
    block.Children(screen.boxes);
    block.Children(screen.checkers);
}

void DescribeStage(TextBlock& block, QIVStage& stage) {
    block.Flag("startwaitforall", stage.startWaitForAll);
    block.String("startConditionStr", stage.startCondition);
    block.Flag("singleentry", stage.singleEntry);
    block.Flag("singleentrycontinuation", stage.singleEntryContinuation);
    block.Choice("timeouttype", stage.timeoutType, {kTimeoutTypes});
    block.Expression("timeout", stage.timeout, IfEmpty::Written);
    block.Children(stage.programs);
    // The word "screen" counts as taken by now, so the block itself would not complain about a
    // wrong kind. The caller has to report it.
    if (const auto unknown = DescribeScreens(block, stage.activeScreen, stage.waitingScreen)) {
        block.In().ReportError("Unknown option for screen type: " + *unknown);
    }
}

}  // namespace

// Shared by items and buttons. An export puts the checkers before the programs; an import sorts
// each child into the list that accepts its kind.
void DescribeResponseActions(TextBlock& block, ResponseActions& actions) {
    block.Children(actions.checkers);
    block.Children(actions.programs);
}

std::optional<std::string> DescribeScreens(TextBlock& block, QIVScreen& activeScreen,
                                           QIVScreen& waitingScreen) {
    // Kept out of the registered formats, because a screen is never created as a child; the
    // description fills one that exists already.
    static const NodeFormat format = UnnamedFormat<QIVScreen>("screen", DescribeScreen);
    // The pairs hold references, so what is read goes straight into the screens of the caller.
    const std::pair<std::string_view, QIVScreen&> screens[] = {{"action", activeScreen},
                                                               {"wait", waitingScreen}};
    if (!block.IsReading()) {
        for (const auto& [word, screen] : screens) {
            block.Out().WriteKeyword(format.keyword);
            block.Out().WriteToken(word);
            block.NestedNode(format, screen);
        }
    }
    // An export also gets here after writing both screens. No keyword has been read then, so
    // nothing is taken and the function ends.
    if (!block.Takes(format.keyword)) {
        return std::nullopt;
    }
    // A missing word becomes an empty one, which matches neither screen and is returned as
    // unknown.
    std::string kind = block.In().ReadWord().value_or("");
    for (const auto& [word, screen] : screens) {
        if (word == kind) {
            // The screen may hold children already, and reading only appends. Without this step
            // they would remain beside those from the file; it also means that a second block for
            // the same screen replaces the children of the first.
            screen.DeleteChildren();
            block.NestedNode(format, screen);
            return std::nullopt;
        }
    }
    return kind;
}

void AddStageFormats(NodeFormats& formats) {
    // Appended at the end, so formats that are in the list already keep precedence where more than
    // one fits a node or has the same keyword.
    formats.insert(formats.end(),
                   {
                       UnnamedFormat<QIVInfoItem>("item", DescribeItem),
                       NamedFormat<QIVContractButton>("button", DescribeButton, Heading::Quoted,
                                                      &QIVContractButton::caption),
                       UnnamedFormat<QIVChecker>("checker", DescribeChecker),
                       UnnamedFormat<QIVProgram>("program", DescribeProgram),
                       UnnamedFormat<QIVExternalProgram>("externalprogram", DescribeExternalProgram),
                       UnnamedFormat<QIVTableDumper>("tabledumper", DescribeTableDumper),
                       UnnamedFormat<QIVTableLoader>("tableloader", DescribeTableLoader),
                       NamedFormat<QIVStage>("stage", DescribeStage),
                       NamedFormat<QIVDatabaseInfo>("table", DescribeTable, Heading::Word),
                   });
}

}  // namespace murvel
