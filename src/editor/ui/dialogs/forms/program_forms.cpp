// Table declarations, and the nodes that run.
#include "editor/ui/dialogs/forms/choosers.h"
#include "editor/ui/dialogs/forms/forms.h"

namespace murvel::form {
namespace {

// Takes the base class, so that the four kinds of program nodes below can share the field.
Part ConditionField(QIVAnyProgram& program) {
    return Text("Condition", "condition", program.condition);
}

}  // namespace

// The rows are bound to the draft in the edit. Clicks in either column go to one handler, since it
// is set on the columns and not on a single group, so the edit can react to lifetime and execution
// together.
Form MakeForm(TableEdit& edit, const EditContext& /*place*/) {
    QIVDatabaseInfo& table = edit.draft;
    const Parts lifetimes = Radios("lifetime", table.lifetime, {"Period", "Treatment", "Session"});
    const Parts executions = Radios("execute", table.execute,
                                    {"When first subject enters stage", "Always when a subject enters stage",
                                     "When last subject enters stage"});
    // Asked again while the form is open: choosing "Session" brings up the used variables, and
    // "Period" or "Treatment" hides them without clearing the text here.
    const auto lastsForSession = [&table] { return table.lifetime == TableLifetime::Session; };
    const Parts rows = {
        Text("Name", "name", table.name),
        Columns({Group("Lifetime", lifetimes), Group("Program execution", executions)}).OnClick([&edit] {
            edit.OnBehaviorClicked();
        }),
        Text("Used Variables\n(comma separated)", "uses", table.uses).ShownIf(lastsForSession),
    };
    return {"Table", rows};
}

// Asks for the widest offer, TableOffer::All, where the graph and the plot input ask for narrower
// ones. The program text has no line count and takes the default height.
Form MakeForm(QIVProgram& program, const EditContext& place) {
    const Parts rows = {
        Row({TableField(program.table, place, TableOffer::All),
             Text("Owner Variable", "ownervariable", program.ownerVariable)}),
        ConditionField(program),
        Program("Program", "program", program.program),
    };
    return {"Program", rows};
}

// The radios are bound to runOnClient without inversion, so false marks the first label and true
// the second. Swapping the labels would turn the meaning of stored nodes around.
Form MakeForm(QIVExternalProgram& program, const EditContext& /*place*/) {
    // A condition that is never met: the check box shows the stored value but cannot be changed by
    // the user.
    const auto never = [] { return false; };
    const Parts rows = {
        ConditionField(program),
        Inline("Run on", Radios("runonclient", program.runOnClient, {"Sorvane", "Mirrel"})),
        Check("Always start new program", "startnewprogram", program.startNewProgram).EnabledIf(never),
        Text("Command Line", "commandline", program.commandLine),
        Text("Current Directory", "currentdirectory", program.currentDirectory),
    };
    return {"External Program", rows};
}

// The two file names are independent fields. Neither hides or disables the other, so both can be
// filled in.
Form MakeForm(QIVTableLoader& loader, const EditContext& /*place*/) {
    const Parts rows = {
        ConditionField(loader),
        Text("Append Filename", "inputappendfilename", loader.inputAppendFileName),
        Text("Replace Filename", "inputreplacefilename", loader.inputReplaceFileName),
    };
    return {"Table Loader", rows};
}

// The list of tables is kept as one text, just as typed, and is not split here. Its separator is
// the semicolon, unlike the comma in the variables of a table.
Form MakeForm(QIVTableDumper& dumper, const EditContext& /*place*/) {
    const Parts rows = {
        ConditionField(dumper),
        Text("Output Filename", "outputfilename", dumper.outputFileName),
        Text("Tables\n(semicolon separated)", "tabledescriptions", dumper.tableDescriptions),
    };
    return {"Table Dumper", rows};
}

}  // namespace murvel::form
