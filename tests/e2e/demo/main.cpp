// What ./run-demo starts: an example for the user to play or, without a display, played by the end-to-end
// rig.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/application_start.h"
#include "platform/qt_conversions.h"
#include "tests/e2e/demo/desktop_session.h"
#include "tests/e2e/plays/examples.h"

namespace murvel::test {
namespace {

// The result refers into kExamples, which lasts as long as the program. An unknown name throws,
// and main prints the message with the names to choose from.
const Example& FindExample(std::string_view name) {
    std::vector<std::string_view> names;
    for (const Example& example : kExamples) {
        if (example.name == name) {
            return example;
        }
        names.push_back(example.name);
    }
    throw std::runtime_error(
        fmt::format("There is no example \"{}\". Choose one of: {}.", name, fmt::join(names, ", ")));
}

std::filesystem::path MakeDataFolder(const Example& example) {
    // QTemporaryDir replaces the X's with characters that make the name unique, so each run gets a
    // folder of its own.
    QTemporaryDir folder(QDir::temp().filePath(fmt::format("sorvane-{}-XXXXXX", example.name).c_str()));
    if (!folder.isValid()) {
        throw std::runtime_error("No data folder can be made: " + folder.errorString().toStdString());
    }
    // The object is destroyed on return and would otherwise delete the folder whose path is handed
    // out.
    folder.setAutoRemove(false);
    return PathFromQString(folder.path());
}

// Call it after the treatment has ended: both tables need at least one block, since back() is
// undefined on an empty list. Cells are matched by row number, so the blocks must list the
// subjects in the same order.
void PrintPayoffs(const Lab& lab) {
    const std::vector<TableBlock> periods = lab.Blocks("subjects");
    const TableBlock session = lab.Blocks("session").back();

    fmt::print("\n{:>7}", "Subject");
    for (const TableBlock& period : periods) {
        fmt::print("{:>12}", "Period " + period.Column("Period").front());
    }
    fmt::print("{:>14}{:>12}\n", "Total points", "To pay");
    for (std::size_t row = 0; row < session.Column("Subject").size(); ++row) {
        fmt::print("{:>7}", session.Column("Subject").at(row));
        for (const TableBlock& period : periods) {
            fmt::print("{:>12}", period.Column("Profit").at(row));
        }
        // The total is read from the last period's block, not added up here. The money is parsed
        // as a number to get two decimals, so that 8.4 prints as 8.40.
        fmt::print("{:>14}{:>12.2f}\n", periods.back().Column("TotalProfit").at(row),
                   QString::fromStdString(session.Column("MoneyToPay").at(row)).toDouble());
    }
}

// Waiting for the table keeps the picture from being taken before it is on the screen.
void PhotographSorvane(Lab& lab) {
    Computer& experimenter = lab.Experimenter();
    experimenter.Click("Run");
    experimenter.Click("session Table");
    experimenter.AwaitRole("table");
    lab.TakeScreenshot(experimenter, "tables");
}

void PlayUnattended(const Example& example) {
    fmt::print("There is no display, so {} is played on virtual ones, by clicks and keys.\n", example.name);
    const std::filesystem::path folder = MakeDataFolder(example);
    const std::filesystem::path screenshots = folder / "screenshots";
    Lab lab(example.Plan(folder), screenshots);
    // The play returns after its last action, which may be before the treatment is over. The
    // payoffs are read after the wait that follows.
    example.play(lab);
    lab.AwaitTreatmentEnd();
    PhotographSorvane(lab);

    PrintPayoffs(lab);
    fmt::print("\nData files:   {}\nTables file:  {}\nScreenshots:  {}\n", folder.string(),
               lab.DataFile(".xls").string(), screenshots.string());
}

void LetTheUserPlay(const Example& example) {
    const std::filesystem::path folder = MakeDataFolder(example);
    fmt::print("Sorvane is running {}. Play the subjects in the Mirrel windows beside it.\n"
               "The data files are in {}\n"
               "To end the demo, close Sorvane or press Ctrl+C here.\n",
               example.treatment, folder.string());
    // Among kExamples this holds for closing_questionnaire alone, whose treatment is ultimatum.
    // The hint must come now, because RunOnDesktop does not return until Sorvane has ended.
    if (example.treatment != example.name) {
        fmt::print("When the treatment has ended, open {}.smy in Sorvane and press F5.\n",
                   ExampleFile(example.name).string());
    }
    RunOnDesktop(example.Plan(folder));
}

}  // namespace
}  // namespace murvel::test

int main(int argc, char** argv) {
    using namespace murvel::test;
    // Only X lets programs place their windows; a Wayland desktop offers it too, through DISPLAY.
    const bool hasDisplay = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (hasDisplay) {
        // Qt chooses its platform when the application object is made, so this has to be set
        // before.
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // RunOnDesktop asks for the primary screen, which takes a GUI application. The unattended play
    // gets by with a QCoreApplication, which can be made without a display.
    const std::unique_ptr<QCoreApplication> qt =
        hasDisplay ? murvel::StartApplication(argc, argv, "run-demo",
                                              "leave it empty for a session that plays itself")
                   : std::make_unique<QCoreApplication>(argc, argv);
    // Output to a pipe would be fully buffered, and the instructions could stay unseen while the
    // session runs. The mode must be set before the first output.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        // Without an argument the public goods example is chosen.
        const Example& example = argc > 1 ? FindExample(argv[1]) : kPublicGoods;
        hasDisplay ? LetTheUserPlay(example) : PlayUnattended(example);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
