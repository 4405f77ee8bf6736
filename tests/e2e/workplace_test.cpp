// An experimenter's first day: from an empty treatment to the payments, through the built programs' windows.
#include <algorithm>
#include <deque>

#include <gmock/gmock.h>

#include "foundation/io/file.h"
#include "platform/qt_conversions.h"
#include "tests/e2e/plays/examples.h"
#include "tests/e2e/rig/await.h"
#include "tests/e2e/rig/computer.h"
#include "tests/e2e/rig/session_plan.h"
#include "tests/server/support/test_session.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using Elements = std::vector<Element>;

class WorkplaceTest : public testing::Test {
protected:
    // Takes out the word "/treatment" and the one after it. The plan must supply that word, as
    // indexOf would otherwise give -1.
    Command SorvaneWithoutTreatment() const {
        Command command = plan.SorvaneCommand({0, 0, 1280, 900});
        command.arguments.remove(command.arguments.indexOf("/treatment"), 2);
        return command;
    }

    void Choose(const QStringList& menuPath) {
        for (const QString& entry : menuPath) {
            sorvane.Click(entry);
        }
    }

    // The last node of the tree whose text begins like this.
    void Select(const QString& text) {
        // Starts invalid, so the wait goes on until some node matches. The loop does not stop at a
        // match, which lets a later one replace it.
        QRect node;
        sorvane.AwaitThat("the node " + text, [&](const Elements& elements) {
            for (const Element& each : elements) {
                node = each.role == "tree item" && each.name.startsWith(text) ? each.rect : node;
            }
            return node.isValid();
        });
        sorvane.Display().Click({node.left() + 30, node.center().y()});
    }

    // Compares whole texts and waits for the exact count, so a cell too many keeps it waiting just
    // like one too few.
    void AwaitCells(const QString& text, int count) {
        sorvane.AwaitThat(QString("%1 cells %2").arg(count).arg(text), [&](const Elements& elements) {
            return std::ranges::count(elements, text, &Element::name) == count;
        });
    }

    void BuildTreatment() {
        Choose({"File", "Close"});
        Choose({"File", "New Treatment"});
        Select("Background");
        sorvane.Display().PressKey("Return");
        sorvane.Enter("Number of subjects", "2");
        sorvane.Answer("OK");

        AddStage("Bid");
        Select("Active screen");
        Choose({"Treatment", "New Box", "Standard Box..."});
        sorvane.Answer("OK");
        Choose({"Treatment", "New Item..."});
        sorvane.Enter("Label", "Your bid");
        sorvane.Enter("Variable", "Bid");
        sorvane.Enter("Layout", "1");
        sorvane.Choose("Input");
        sorvane.Enter("Minimum", "0");
        sorvane.Enter("Maximum", "10");
        sorvane.Answer("OK");
        Choose({"Treatment", "New Button..."});
        sorvane.Answer("OK");

        // A stage's tree text runs on from its name to its signs, as in "Bid =|= (3600)", so the
        // "=" picks the stage rather than another node that begins with "Bid".
        Select("Bid =");
        AddStage("Pay");
        Choose({"Treatment", "New Program..."});
        sorvane.Enter("Condition", "Bid >= 0");
        // Type sends its keys to whatever has the keyboard, so Tab must first leave the condition
        // for the program's text.
        sorvane.Display().PressKey("Tab");
        sorvane.Display().Type("Profit = 2 * Bid + sum(Bid); Participate = 0;");
        sorvane.Answer("OK");
    }

    // Long enough to outlast any test.
    void AddStage(const QString& name) {
        Choose({"Treatment", "New Stage..."});
        sorvane.Enter("Name", name);
        sorvane.Enter("Timeout", "3600");
        sorvane.Answer("OK");
    }

    void NameFile(const std::filesystem::path& file) {
        sorvane.Enter("File name", PathToQString(file));
        sorvane.Display().PressKey("Return");
        // Waits for the title, such as "Sorvane - bids.smx", so the next menu click does not
        // overtake the dialog.
        sorvane.Await("Sorvane - " + PathToQString(file.filename()));
    }

    // Lists the folder anew on each call, so a polling caller sees a file soon after it appears.
    // Without a match the path ends in "missing", and the end iterator is not read.
    std::filesystem::path DataFile(std::string_view extension) const {
        const std::vector<std::string> names = data.Names();
        const auto name =
            std::ranges::find_if(names, [&](const auto& each) { return each.ends_with(extension); });
        return data / (name != names.end() ? *name : "missing");
    }

    // The order of these members matters: the plan needs the folder, and SorvaneWithoutTreatment
    // reads the plan while sorvane is being initialised. Destruction runs the other way, so the
    // subjects go first and the folder last.
    TempFolder data;
    SessionPlan plan{data / "bids.smx", data.Path(), 2};
    ScreenReader reader;
    Computer sorvane{"sorvane", SorvaneWithoutTreatment(), {1280, 900}, reader};
    // A deque grows at its end without moving the computers it already holds.
    std::deque<Computer> subjects;
};

TEST_F(WorkplaceTest, ATreatmentBuiltWithMenusAndDialogsPaysItsSubjects) {
    sorvane.Start();
    BuildTreatment();
    Choose({"Treatment", "Check"});
    Choose({"File", "Save"});
    NameFile(plan.treatment);
    // The treatment is closed and read back, so the session runs from what was saved, not from
    // what the dialogs left in memory.
    Choose({"File", "Close"});
    Choose({"File", "Open..."});
    NameFile(plan.treatment);

    for (int subject = 1; subject <= plan.subjects; ++subject) {
        subjects.emplace_back(ClientName(subject), plan.MirrelCommand(subject), QSize(1024, 768), reader)
            .Start();
    }
    Choose({"Run", "Clients' Table"});
    sorvane.Await(ClientName(2));
    Choose({"View", "bids.smx/Tree"});
    Choose({"Run", "Start Treatment"});
    AwaitCells("*** Bid ***", 2);
    subjects[0].Enter("Your bid", "7");
    subjects[0].Click("OK");
    // The second subject has not bid yet, so exactly one cell may have changed to this.
    AwaitCells("- Bid -", 1);
    Choose({"Run", "subjects Table"});
    AwaitCells("7", 1);
    subjects[1].Enter("Your bid", "4");
    subjects[1].Click("OK");
    AwaitCells("Ready", 2);
    const std::vector<TableBlock> blocks = ReadTableBlocks(DataFile(".xls"), "subjects");
    ASSERT_EQ(blocks.size(), 1);
    // Twice the own bid, plus the 11 that both have bid.
    EXPECT_THAT(blocks[0].Column("Profit"), ElementsAre("25", "19"));

    Choose({"File", "Open..."});
    NameFile(ExampleFile("closing_questionnaire.smy"));
    Choose({"Run", "Start Questionnaire"});
    AnswerQuestionnaire(subjects[0], "Ada", "36");
    AnswerQuestionnaire(subjects[1], "Bob", "41");
    subjects[0].AwaitValue("Your payment", "25.00");
    // "More" is the last answer in the file, so once the file ends with it, the lines below are
    // not read half-written.
    ASSERT_TRUE(Eventually([&] { return ReadWholeFile(DataFile(".sbj")).ends_with("More\r\n"); }));
    EXPECT_THAT(ReadLines(DataFile(".sbj")),
                ElementsAre(EndsWith(".sbj"), "Subject\t1\t2", "client\tpc01\tpc02", "Age\t36\t41",
                            "Gender\tOther\tOther", "Occupation\t\t", "Courses\tStatistics;\tStatistics;",
                            "Clear\t  5\t  5", "EnoughTime\t  3\t  3", "Risk\t0\t0", "Trust\t0\t0",
                            "Comment\t\t", "Expected\tMore\tMore"));
    // AnswerQuestionnaire's last argument serves as the age above and as the tail of the address
    // fields here: 36 gives "Su36" to "Em36".
    EXPECT_THAT(
        ReadLines(DataFile(".adr")),
        ElementsAre(HasSubstr("firstName"), EndsWith("\t1\tAda\tSu36\tSt36\tPo36\tTo36\tTe36\tEm36\tyes"),
                    EndsWith("\t2\tBob\tSu41\tSt41\tPo41\tTo41\tTe41\tEm41\tyes")));
    // The last line holds the sum of the payments, 25.00 + 19.00 = 44.00.
    EXPECT_THAT(ReadLines(DataFile(".pay")),
                ElementsAre(HasSubstr("Profit"), HasSubstr("Su36, Ada\t25.00\t"),
                            HasSubstr("Su41, Bob\t19.00\t"), HasSubstr("\t44.00\t")));
}

}  // namespace
}  // namespace murvel::test
