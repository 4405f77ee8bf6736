#include "tools/ui/tool_commands.h"

#include <new>
#include <utility>

#include <fmt/format.h>

#include <QListWidget>
#include <QTest>

#include "platform/modal.h"
#include "tests/platform/support/dialog_input.h"
#include "tests/platform/support/modal_script.h"
#include "tests/support/patience.h"
#include "tests/tools/support/tool_test.h"

namespace murvel::test {
namespace {

std::optional<Qt::CursorShape> OverrideCursor() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

class ToolCommandsTest : public ToolTest {
protected:
    ToolCommandsTest() { window.show(); }

    void Run(void (*command)(QWidget&), const std::function<void(QDialog&)>& use) {
        const WhenDialogOpens user([&](QDialog& dialog) {
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, kGuiPatienceMs));
            use(dialog);
        });
        command(window);
    }

    void ExpectRefusal(QDialog& dialog, const char* message) {
        Click(dialog, "OK");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(TakeMessages(), Texts{message});
    }

    QWidget window;
};

TEST_F(ToolCommandsTest, EachCommandRunsItsToolOnTheChosenFileAndNotAfterCancel) {
    Input("S.xls", "S|1|t|Subject|\nS|1|t|1|\n");
    Input("S.sbj", "Subject|1\n");
    Input("none", "");
    Input("sim.txt",
          "Name n\nNumRuns 0\nNumPeriods 0\nOutFile sim.xls\nInitialTables none\n"
          "PreSimulationProgram none\nPreRunProgram none\nPeriodProgram none\nPostRunProgram none\n");
    const std::tuple<void (*)(QWidget&), const char*, const char*> cases[] = {
        {SeparateTablesCommand, "S.xls", "S_1_t.xls"}, {SeparateSimulationTablesCommand, "S.xls", "S_t.xls"},
        {JoinSbjFileCommand, "S.xls", "S_sbj.xls"},    {TransposeSbjFilesCommand, "S.sbj", "S_trans.xls"},
        {SplitFilesCommand, "S.xls", "S_1_1.xls"},     {DoSimulationCommand, "sim.txt", "sim.xls"},
        {FixFilesCommand, "S.xls", "S_.xls"},
    };
    for (const auto& [command, input, output] : cases) {
        command(window);
        EXPECT_FALSE(folder.Has(output)) << output;
        world.fileChooser.WillChoose(input);
        command(window);
        EXPECT_TRUE(folder.Has(output)) << output;
    }
    EXPECT_EQ(TakeMessages(), Texts{"All files OK"});
}

TEST_F(ToolCommandsTest, AppendTakesTheListedFilesInOrder) {
    world.fileChooser.answers = {
        {Input("b", "x\nb\n"), Input("a", "x\na\n"), Input("c", "x\nc\n")}, {"a"}, {"out"}};

    Run(AppendFilesCommand, [&](QDialog& dialog) {
        ExpectRefusal(dialog, "Please add some input files");
        Click(dialog, "Add");
        Click(dialog, "Add");
        Click(dialog, "Remove");
        dialog.findChild<QListWidget*>()->setCurrentRow(1);
        Click(dialog, "Remove");
        ExpectRefusal(dialog, "Please select an output file");
        Click(dialog, "Output file");
        Click(dialog, "OK");
    });

    EXPECT_EQ(Outputs(), (Files{{"out", "x|\na|\nc|\na|\n"}}));
}

TEST_F(ToolCommandsTest, JoinPassesOnEveryEntry) {
    world.fileChooser.answers = {{Input("data", "S\n01\n 2\n3\n")}, {Input("keys", "K\n1\n2\n")}, {"out"}};

    Run(JoinFilesCommand, [&](QDialog& dialog) {
        Click(dialog, "Data File");
        Type(dialog, "\tS\t \t \t\tWrong");
        ExpectRefusal(dialog, "cannot find variables in key file");
        Type(dialog, "\b\b\b\b\bK\t \t \t \r");
    });

    EXPECT_EQ(Outputs(), (Files{{"out", "S|K\n01|1\n 2|2\n3||\n"}}));
}

TEST_F(ToolCommandsTest, ExpandTimefilePassesOnEveryEntry) {
    Input("time", "T|\n3|9|pc|1|2014|3|7|10|0|1|triggercount|4\n1|2|pc|1|2014|3|7|10|0|6|triggercount|5\n");
    world.fileChooser.WillChoose(Input(
        "data", "S|1|globals|Period|\nS|1|globals|1|\nS|1|subjects|Period|Subject|\nS|1|subjects|1|2|\n"));

    Run(ExpandTimefileCommand, [&](QDialog& dialog) {
        Type(dialog, "time");
        ExpectRefusal(dialog, "cannot open datefile.");
        Type(dialog, "\t\t\t \t1\t2\t3\t4\t5\r");
    });

    EXPECT_EQ(Outputs(), (Files{{"S_1_2_xtime.xls", "S|T|Offset|TC|\nS|1|5.000|2|\n"}}));
}

// The first message that a tool shows finds the memory gone, as a tool would that grows past what the machine
// has.
class OutOfMemoryTest : public ToolCommandsTest {
protected:
    void RunOutOfMemory() {
        world.dialogs.whileOpen = [this] {
            world.dialogs.whileOpen = nullptr;
            throw std::bad_alloc();
        };
    }
};

TEST_F(OutOfMemoryTest, EachToolEndsWithAMessageWhenMemoryRunsOut) {
    const std::pair<void (*)(QWidget&), const char*> chosenFileCases[] = {
        {SeparateTablesCommand, "Separate Tables"},
        {SeparateSimulationTablesCommand, "Separate Simulation Tables"},
        {JoinSbjFileCommand, "Join *.sbj file"},
        {TransposeSbjFilesCommand, "Transpose *.sbj File"},
        {SplitFilesCommand, "Split Files"},
        {FixFilesCommand, "Fix File"},
        {DoSimulationCommand, "the simulation"},
    };
    for (const auto& [command, title] : chosenFileCases) {
        world.fileChooser.WillChoose("missing");
        RunOutOfMemory();
        command(window);
        EXPECT_EQ(TakeMessages().back(), fmt::format("There is not enough memory to finish {}.", title));
    }

    world.fileChooser.answers = {{Input("headless", "")}, {"out"}};
    Run(AppendFilesCommand, [&](QDialog& dialog) {
        Click(dialog, "Add");
        Click(dialog, "Output file");
        RunOutOfMemory();
        Click(dialog, "OK");
    });
    world.fileChooser.answers = {{Input("data", "S\n3\n")}, {Input("keys", "K\n1\n")}, {"out"}};
    Run(JoinFilesCommand, [&](QDialog& dialog) {
        Click(dialog, "Data File");
        Type(dialog, "\tS");
        Click(dialog, "Key File");
        Type(dialog, "\tK");
        Click(dialog, "Output file");
        RunOutOfMemory();
        Click(dialog, "OK");
    });
    world.fileChooser.WillChoose("headless");
    Run(ExpandTimefileCommand, [&](QDialog& dialog) {
        Type(dialog, "headless");
        Type(dialog, "\t\t\t \t1\t2\t3\t4\t5");
        RunOutOfMemory();
        Type(dialog, "\r");
    });
    // The message that found the memory gone was shown; what the tool would have done after it was not.
    EXPECT_EQ(TakeMessages(),
              (Texts{"Could not read header line", "There is not enough memory to finish Append Files.",
                     "There is not enough memory to finish Join Files.", "Error: Could not read timefile.",
                     "There is not enough memory to finish Expand Timefile."}));
    EXPECT_EQ(TakeQuestions(), Texts{"Error in data file on line 2: key not found"});
}

TEST_F(ToolCommandsTest, CancelRunsNothing) {
    for (const auto command : {AppendFilesCommand, JoinFilesCommand, ExpandTimefileCommand}) {
        Run(command, [](QDialog& dialog) { Click(dialog, "Cancel"); });
    }
    EXPECT_EQ(TakeMessages(), Texts{});
}

TEST_F(ToolCommandsTest, TheWaitCursorShowsWhileAToolWorksButNotOverItsMessages) {
    std::vector<std::optional<Qt::CursorShape>> seen;
    world.fileChooser.WillChoose("missing");
    world.dialogs.whileOpen = [&] {
        seen.push_back(OverrideCursor());
        const WhenDialogOpens user([&](QDialog& dialog) {
            seen.push_back(OverrideCursor());
            dialog.accept();
        });
        RunModal(new QDialog(&window));
        seen.push_back(OverrideCursor());
    };

    SplitFilesCommand(window);

    seen.push_back(OverrideCursor());
    EXPECT_EQ(seen, (decltype(seen){Qt::WaitCursor, Qt::ArrowCursor, Qt::WaitCursor, std::nullopt}));
}

}  // namespace
}  // namespace murvel::test
