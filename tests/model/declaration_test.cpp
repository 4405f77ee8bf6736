// Which variables a treatment has, and which of them reach the clients.
#include <algorithm>
#include <string>

#include "calc/language/parse.h"
#include "foundation/text/text.h"
#include "tests/calc/support/table_notation.h"
#include "tests/model/model_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Sorted, and separated by blanks.
std::string Names(const CMultiVarTable& context, std::string_view table) {
    // The table must exist, because the result of FindTable is used unchecked.
    std::vector<std::string> names = context.FindTable(table)->GetNames();
    std::ranges::sort(names);
    return Join(names, " ");
}

// A test first fills the background and its stage, then calls BuildRunTimeTables, which derives
// the contexts from them. Only after that call do the contexts show what was set up.
class Declaration : public ModelTest {
protected:
    // A message left over fails the test, so a test that provokes messages has to take them
    // itself.
    void TearDown() override { EXPECT_THAT(TakeMessages(), IsEmpty()); }

    // Lets the background define these variables.
    void Define(const std::string& table, std::string_view names) {
        // The names "a b" become the program "a = 1;b = 1;", so the variables come from
        // assignments and are numbers.
        std::string program;
        for (const std::string_view name : Split(names, ' ')) {
            program += fmt::format("{} = 1;", name);
        }
        AddProgram(background.programs, table, program);
    }

    template <class Box>
    Box& AddBox() {
        return stage.activeScreen.boxes.AddNew<Box>();
    }

    ValueType TypeOf(std::string_view table, std::string_view name) const {
        // Without such a cell the type of an empty CValue is returned, so a missing variable shows
        // up as a failed comparison and not as a crash.
        return background.m_fullContext->FindTable(table)->GetCell(name, 0).value_or(CValue()).GetType();
    }

    // Has to be declared before the stage, which is a reference into its list and is initialized
    // from it.
    CPGXGenParam background;
    QIVStage& stage = background.stages.AddNew();
};

TEST_F(Declaration, InputsGetTheTypeOfTheirLayoutInTheTableOfTheirBox) {
    auto& items = AddBox<QIVDialogWindow>().items;
    AddInput(items, "Name", "!string ");
    // Both elements belong to one array, which is listed once under the first index used, x[2]. A
    // number and a lone underscore declare nothing.
    for (const char* variable : {"x[2]", "x[3]", "5", "_"}) {
        AddInput(items, variable);
    }
    AddInput(AddBox<QIVMakeContractWindow>().items, "Price");
    AddBox<QIVChatterbox>().inputVariable = "Line";
    // A chat box without an input variable must not add a variable or a message.
    AddBox<QIVChatterbox>();
    background.BuildRunTimeTables({world.loop, app.Random()});

    EXPECT_EQ(Names(*background.m_fullContext, "subjects"),
              "Group Name Participate Period Profit Subject TotalProfit x[2]");
    EXPECT_EQ(Names(*background.m_fullContext, "contracts"), "Line Period Price");
    EXPECT_EQ(TypeOf("subjects", "Name"), ValueType::String);
    EXPECT_EQ(TypeOf("contracts", "Line"), ValueType::String);
    EXPECT_EQ(TypeOf("contracts", "Price"), ValueType::Real);
    // The clients get the inputs but not Period, Profit and the like, since no box here refers to
    // those.
    EXPECT_EQ(Names(*stage.m_clientContext, "subjects"), "Name x[2]");
    EXPECT_TRUE(stage.m_clientContext->FindTable("subjects")->HasArray("x"));
    EXPECT_EQ(Names(*stage.m_clientContext, "contracts"), "Line Price");
}

TEST_F(Declaration, ButtonsOfTheActiveScreenGetTimeVariables) {
    // The names are built from "Time", the caption, the stage name without its blank and an ending
    // that depends on the box. For buttons that act on a record, the box name comes before that
    // ending: Buy in Offers gives TimeBuyStage1OffersMake.
    stage.name = "Stage 1";
    AddBox<QIVContainerWindow>().boxes.AddNew<QIVDialogWindow>().buttons.AddNew();
    auto& offers = AddBox<QIVMakeContractWindow>();
    offers.name = "Offers";
    offers.buttons.AddNew().caption = "Buy";
    // This button acts without a record, so its time belongs to the subject and not to the
    // contract: TimeOKStage1Cancel.
    offers.buttons.AddNew().noRecordMadeOrSelected = true;
    AddBox<QIVShowContractWindow>().buttons.AddNew().caption = "Save";
    stage.activeScreen.boxes.AddNew<QIVShowContractWindow>(TableLayout::List).buttons.AddNew();
    // Buttons of the waiting screen get no time variable, so "Late" appears in neither list below.
    stage.waitingScreen.boxes.AddNew<QIVDialogWindow>().buttons.AddNew().caption = "Late";
    background.BuildRunTimeTables({world.loop, app.Random()});

    EXPECT_EQ(Names(*background.m_fullContext, "subjects"),
              "Group Participate Period Profit Subject TimeOKStage1Cancel TimeOKStage1OK TimeSaveStage1OK "
              "TotalProfit");
    EXPECT_EQ(Names(*background.m_fullContext, "contracts"),
              "Period TimeBuyStage1OffersMake TimeOKStage1ContractListSelect");
}

TEST_F(Declaration, ProgramsOpenTheScopesOfTheirPlace) {
    QIVMakeContractWindow box;
    box.table = "bids";
    // The paths run from the outside in. They matter for tables such as bids: inside a box the
    // subjects scope opens as well, while outside it takes an owner variable to open it.
    const NodePath offScreen = {&stage};
    const NodePath inBox = {&stage, &stage.activeScreen, &box};
    // Scopes are listed from the outermost to the innermost, each with its record. The summary
    // stays without subjects even with an owner and a box, and asks shows that the box need not be
    // for the same table.
    const std::vector<std::tuple<const char*, const char*, NodePath, const char*>> cases = {
        {"globals", "", inBox, "globals:0"},
        {"subjects", "", inBox, "globals:0 subjects:0"},
        {"session", "", offScreen, "globals:0 subjects:0 session:0"},
        {"summary", "Owner", inBox, "globals:0 summary:0"},
        {"bids", "Owner", offScreen, "globals:0 subjects:0 bids:0"},
        {"bids", "", offScreen, "globals:0 bids:0"},
        {"bids", "", inBox, "globals:0 subjects:0 bids:0"},
        {"asks", "", inBox, "globals:0 subjects:0 asks:0"},
    };
    for (const auto& [table, owner, ancestors, scopes] : cases) {
        QIVProgram program;
        program.table = table;
        program.ownerVariable = owner;
        // Each case needs a fresh context, as OpenScopes changes the one it is given.
        CMultiVarTable context = MakeContext("logfile:", "logfile");
        program.OpenScopes(ancestors, context);
        EXPECT_EQ(DescribeScopes(context), scopes);
    }
}

TEST_F(Declaration, ClientsGetWhatTheScreensRead) {
    // Each letter is used in just one of the texts below, so a letter missing from the result
    // points to the text that was not searched. The last name is used nowhere and must not be
    // sent.
    Define("globals", "a b c d e f g h i j k l m n o p q r s t unread");
    // The second "a" is a decoy: the help box reads the global one, so the contracts must reach
    // the clients without it.
    Define("contracts", "Line Owner Price Seen Slid a");
    auto& help = AddBox<QIVHelpWindow>();
    help.displayCondition = "a > 0";
    help.width = "b %";
    help.help = "<><c|1>";
    auto& items = AddBox<QIVGridWindow>().items;
    QIVInfoItem& input = AddInput(items, "Offer", "d");
    input.label = "<><e|1>";
    input.min = "f";
    input.max = "g";
    input.defaultValue = "h";
    input.checkers.AddNew().message = "<><i|1>";
    // A command line of a program in an item is searched for variables, unlike that of a stage
    // program, which HiddenVariablesStayOnTheServer covers.
    input.programs.AddNew<QIVExternalProgram>().commandLine = "<>run <j|1>";
    AddOutput(items, "Profit", R"(<>!text: k = "<l|1>";)");
    auto& media = stage.waitingScreen.boxes.AddNew<QIVMultimediaWindow>();
    media.url = "<><m|1>.wav";
    media.volume = "n";
    AddBox<QIVMakeContractWindow>().numRecords = "o";
    auto& list = AddBox<QIVShowContractWindow>();
    list.ownerVariable = "Owner";
    list.condition = "Price > p";
    // The minus sign is not part of the name; the variable to be sent is Seen.
    list.sortFields = "-Seen";
    auto& chat = AddBox<QIVChatterbox>();
    chat.outputText = "<><Line|1>";
    chat.inputLength = "q";
    auto& sequence = AddBox<QIVSlideShowWindow>().slides.AddNew<QIVSlideSequence>();
    sequence.table = "contracts";
    sequence.repetition = "r";
    sequence.sorting = "s";
    sequence.slides.AddNew<QIVSlide>().duration = "Slid * t";
    background.BuildRunTimeTables({world.loop, app.Random()});

    // With a single stage, the background's client context has to hold the same variables as the
    // stage's.
    for (const CMultiVarTable* client : {stage.m_clientContext.get(), background.m_clientContext.get()}) {
        EXPECT_EQ(Names(*client, "globals"), "a b c d e f g h i j k l m n o p q r s t");
        EXPECT_EQ(Names(*client, "subjects"), "Offer Profit");
        EXPECT_EQ(Names(*client, "contracts"), "Line Owner Price Seen Slid");
        EXPECT_EQ(DescribeScopes(*client), "globals:0 subjects:0");
    }
}

TEST_F(Declaration, HiddenVariablesStayOnTheServer) {
    Define("subjects", "Secret");
    // Secret is used in the stage's own settings and programs and behind a button, but in nothing
    // that a screen displays.
    stage.timeout = "Secret";
    stage.startCondition = "Secret > 0";
    stage.programs.AddNew<QIVExternalProgram>().commandLine = "<>run <Secret|1>";
    QIVContractButton& button = AddBox<QIVDialogWindow>().buttons.AddNew();
    button.checkers.AddNew().condition = "Secret > 0";
    AddProgram(button.programs, "subjects", "Profit = Secret;");
    background.BuildRunTimeTables({world.loop, app.Random()});

    // The empty list also covers Profit, which the button's program assigns, and the time variable
    // of the button itself.
    EXPECT_EQ(Names(*stage.m_clientContext, "subjects"), "");
    EXPECT_EQ(Names(*background.m_clientContext, "subjects"), "");
}

TEST_F(Declaration, AllValuesOfOptionsReachTheClient) {
    Define("globals", "a b c d e f");
    auto& items = AddBox<QIVDialogWindow>().items;
    // Variables can stand as option values, as the closing number and, after "<>", inside a label.
    // The unquoted word high is a plain label and no variable.
    AddInput(items, "x", R"(!slider: a = "low"; b = high; c)");
    AddInput(items, "y", R"(<>!scrollbar: 0 = "<d|1>"; e = "high"; f)");
    background.BuildRunTimeTables({world.loop, app.Random()});
    EXPECT_EQ(Names(*stage.m_clientContext, "globals"), "a b c d e f");
}

TEST_F(Declaration, ConditionalProgramsAndTheBackgroundsScreensDefineVariablesToo) {
    for (const char* table : {"globals", "summary", "session", "contracts"}) {
        // The condition decides whether the program takes effect in a period, not whether Rare is
        // declared.
        AddProgram(background.programs, table, "Rare = 1;").condition = "Period == 7";
    }
    // This box belongs to the background and not to the stage, yet its input Note and the variable
    // Clicks from its button have to reach the stage's clients too.
    auto& box = background.activeScreen.boxes.AddNew<QIVDialogWindow>();
    AddInput(box.items, "Note");
    AddProgram(box.buttons.AddNew().programs, "globals", "Clicks = 1;");
    AddOutput(AddBox<QIVDialogWindow>().items, "Clicks + Rare");
    // Reads a variable of the subjects, which works because a session program has the subjects
    // scope open around its own.
    AddProgram(stage.programs, "session", "Kept = TotalProfit;");
    background.BuildRunTimeTables({world.loop, app.Random()});

    for (const char* table : {"summary", "session", "contracts"}) {
        EXPECT_EQ(TypeOf(table, "Rare"), ValueType::Real) << table;
    }
    EXPECT_EQ(TypeOf("session", "Kept"), ValueType::Real);
    for (const CMultiVarTable* client : {stage.m_clientContext.get(), background.m_clientContext.get()}) {
        EXPECT_EQ(Names(*client, "globals"), "Clicks Rare");
        EXPECT_EQ(Names(*client, "subjects"), "Note");
    }
}

TEST_F(Declaration, WhatABackgroundProgramGivesItsOwnerIsAVariableOfTheSubjects) {
    Define("contracts", "Price");
    // Has to come before the next program, which uses Maker as its owner variable.
    AddProgram(background.programs, "contracts", "Maker = 0;");
    // The colon leads one scope outwards. With an owner variable that scope is the subjects and
    // not the globals, so Paid must appear in the first list below and leave the second empty.
    AddProgram(background.programs, "contracts", ":Paid = Price + :Subject;").ownerVariable = "Maker";
    AddOutput(AddBox<QIVDialogWindow>().items, "Paid");
    background.BuildRunTimeTables({world.loop, app.Random()});

    EXPECT_EQ(Names(*stage.m_clientContext, "subjects"), "Paid");
    EXPECT_EQ(Names(*stage.m_clientContext, "globals"), "");
}

TEST_F(Declaration, AProgramDeclaresItsVariablesThoughALoaderHasEmptiedItsTable) {
    struct EmptyFile : TableSource {
        void LoadTables(const QIVTableLoader& /*loader*/, CMultiVarTable& context) override {
            // Replacing the table drops the variables it had so far, so Price can only come from a
            // program that runs afterwards.
            context.RemoveTable("contracts");
            context.CreateTable("contracts");
        }
    } source;
    // Added before Define, so that the loader stands ahead of the program that assigns Price.
    background.programs.AddNew<QIVTableLoader>();
    Define("contracts", "Price");
    AddOutput(AddBox<QIVShowContractWindow>().items, "Price");
    background.BuildRunTimeTables({world.loop, app.Random()}, &source);

    EXPECT_EQ(Names(*stage.m_clientContext, "contracts"), "Price");
}

TEST_F(Declaration, StagesThatDoNotWaitShareTheirVariables) {
    Define("subjects", "a b c d");
    // Removes the stage of the fixture, so the member stage must not be used from here on.
    background.stages.Clear();
    for (const auto& [variable, waits] : {std::pair("a", false), {"b", false}, {"c", true}, {"d", false}}) {
        QIVStage& added = background.stages.AddNew();
        added.startWaitForAll = waits;
        AddOutput(added.activeScreen.boxes.AddNew<QIVDialogWindow>().items, variable);
    }
    background.BuildRunTimeTables({world.loop, app.Random()});

    std::vector<std::string> sent;
    for (const QIVStage& each : background.stages) {
        sent.push_back(Names(*each.m_clientContext, "subjects"));
    }
    // A stage that waits for all begins a new group, and those that don't wait join the group
    // before them. With c waiting, the groups are a, b and c, d, and each stage sends the
    // variables of its whole group.
    EXPECT_THAT(sent, ElementsAre("a b", "a b", "c d", "c d"));
    EXPECT_EQ(Names(*background.m_clientContext, "subjects"), "a b c d");
}

TEST_F(Declaration, SessionTablesDeclareWhatTheyUse) {
    QIVDatabaseInfo& table = background.tables.AddNew("wallet");
    // Empty entries, blanks and tabs are skipped. Period exists in the table anyway and must not
    // be listed twice.
    table.uses = "Cash,, Period ,\tDebt, ";
    background.BuildRunTimeTables({world.loop, app.Random()});
    EXPECT_EQ(Names(*background.m_declaredContext, "wallet"), "Period");
    // The list of used variables counts only for this lifetime; before, the table declared just
    // Period. The tables must be built again for the change to show.
    table.lifetime = TableLifetime::Session;
    background.BuildRunTimeTables({world.loop, app.Random()});
    EXPECT_EQ(Names(*background.m_declaredContext, "wallet"), "Cash Debt Period");
}

TEST_F(Declaration, FaultyTextsAndMissingTablesDoNoHarm) {
    // Takes away the standard tables too, so even the program for the summary finds no table.
    background.tables.Clear();
    AddProgram(background.programs, "summary", "x = 1;");
    AddProgram(stage.programs, "nowhere", "x = ;");
    auto& list = AddBox<QIVShowContractWindow>();
    list.condition = "(";
    AddInput(list.items, "x[(]", "!slider: (");
    AddBox<QIVSlideShowWindow>().slides.AddNew<QIVSlideSequence>().slides.AddNew<QIVSlide>().duration = "(";
    background.BuildRunTimeTables({world.loop, app.Random()});

    // Taking the messages also empties the list, without which TearDown would fail. Only this one
    // message is required; the others are left open.
    EXPECT_THAT(TakeMessages(), testing::Contains("Table \"summary\" does not exist."));
    EXPECT_EQ(stage.m_clientContext->GetTableCount(), 0);
}

// The declaration runs the programs once, in check mode, and what the contexts compute later reads the same
// clock and generator.
TEST_F(Declaration, TheRunTimeContextsReadTheClockAndDrawFromTheGeneratorTheyAreGiven) {
    FakeLoop clock;
    clock.Advance(1500);
    RandomGenerator random(7);
    AddProgram(background.programs, "globals", "Start = gettime(); Draw = random();");
    background.BuildRunTimeTables({clock, random});
    // The check run has already drawn a number. Assigning to the same object restarts the sequence
    // for the contexts, which go on using this generator.
    random = RandomGenerator(7);
    RandomGenerator twin(7);

    for (CMultiVarTable* context :
         {background.m_fullContext.get(), background.m_clientContext.get(), stage.m_clientContext.get()}) {
        // The clock counts milliseconds and gettime returns seconds, so the advance of 1500 adds
        // 1.5.
        EXPECT_EQ(ParseExpression("gettime()")->EvaluateReal(*context), (FakeLoop::kStart + 1500) / 1000.0);
        // The twin advances once per context. The numbers agree only if all three contexts draw in
        // turn from one generator.
        EXPECT_EQ(ParseExpression("random()")->EvaluateReal(*context), twin.Uniform());
    }
}

}  // namespace
}  // namespace murvel::test
