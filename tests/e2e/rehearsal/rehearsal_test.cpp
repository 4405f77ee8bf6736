// A session as a lab lives it, with 12 subjects and every mishap that a lab recovers from: a subject's
// computer crashes and comes back; Sorvane is killed between two periods and started again under a new
// session name; the clients are called back, put in their old order, and the session goes on from its saved
// tables into a second treatment and the questionnaire. Then the data files are taken apart with the Tools.
// Every payment is worked out by hand below, from the treatments' rules.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>

#include <gmock/gmock.h>

#include "foundation/io/file.h"
#include "foundation/text/text.h"
#include "platform/qt_conversions.h"
#include "tests/e2e/rig/await.h"
#include "tests/e2e/rig/lab.h"
#include "tests/server/support/test_session.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

using testing::ElementsAreArray;
using Elements = std::vector<Element>;

constexpr int kSubjects = 12;
using Entries = std::array<int, kSubjects>;

// The first treatment: groups of four (1 to 4, 5 to 8, 9 to 12) for three periods. Profit = 10 - own
// contribution + 0.5 x the group's contributions; a start endowment of 4 in the first period.
constexpr char kContribution[] = "Your contribution to the group";
constexpr Entries kFirstPeriod{0, 2, 4, 6, 1, 3, 5, 7, 10, 10, 0, 8};
// The groups give 12, 16 and 28, so their members get 6, 8 and 14 of it. With the endowment, for subject 1:
// 4 + 10 - 0 + 6 = 20.
constexpr Entries kPointsAfterFirstPeriod{20, 18, 16, 14, 21, 19, 17, 15, 18, 18, 28, 20};
// Subjects 1 to 6 decide in the second period, and then Sorvane dies. The period was never saved: it pays
// nothing, and the third is never played.
constexpr Entries kSecondPeriod{9, 9, 9, 9, 9, 9};
constexpr int kDecidedBeforeTheCrash = 6;
// Its Mirrel crashes with a contribution typed, in the first period.
constexpr int kCrashingSubject = 5;

// The second treatment: pairs, 1 with 2, 3 with 4 and so on, then 1 with 12, 2 with 3, 4 with 5 and so on.
// Profit = 12 + own number - the partner's. A start endowment of 2; 0.25 money per point; its show-up fee
// of 3 does not count, since the session's fee of 5 was fixed by the first treatment.
constexpr char kNumber[] = "Your number";
constexpr Entries kSecondFirstPeriod{3, 7, 0, 10, 5, 5, 2, 9, 8, 1, 6, 4};
// 8, 16, 2, 22, 12, 12, 5, 19, 19, 5, 14, 10.
constexpr Entries kSecondSecondPeriod{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1};
// 12, 11, 13, 11, 13, 11, 13, 11, 13, 22, 2, 12.
//
// The points that the first treatment had saved go on in the second: subject 1 ends with
// 20 + 2 + 8 + 12 = 42 points, and so 5 + 0.25 x 42 = 15.50.
constexpr std::array<double, kSubjects> kPaid{15.5,  16.75, 13.25, 17.25, 17,   16,
                                              14.25, 16.75, 18,    16.75, 16.5, 16};
// The payment file rounds up to tens of cents.
constexpr std::array<const char*, kSubjects> kPaymentFileAmounts{"15.50", "16.80", "13.30", "17.30",
                                                                 "17.00", "16.00", "14.30", "16.80",
                                                                 "18.00", "16.80", "16.50", "16.00"};
constexpr char kPaymentFileSum[] = "194.30";
// Those who may be invited again.
constexpr bool Interested(int subject) {
    return subject % 3 != 0;
}

// Subject 5 is Ada5 Surname5, aged 25.
QString FirstName(int subject) {
    return QString("Ada%1").arg(subject);
}
QString Surname(int subject) {
    return QString("Surname%1").arg(subject);
}
int Age(int subject) {
    return 20 + subject;
}

// As the tables show them: 15.5 and 17.
std::vector<std::string> PaidInTables() {
    std::vector<std::string> texts;
    for (const double amount : kPaid) {
        texts.push_back(fmt::format("{}", amount));
    }
    return texts;
}

std::optional<std::filesystem::path> FindFile(const std::filesystem::path& folder, std::string_view start,
                                              std::string_view end) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(start) && name.ends_with(end)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// Whether a file that a tool writes has a header and that many rows, each with its line end.
bool HasRows(const std::filesystem::path& file, int rows) {
    if (!std::filesystem::exists(file)) {
        return false;
    }
    const std::string bytes = ReadWholeFile(file);
    return bytes.ends_with('\n') && std::ranges::count(bytes, '\n') == rows + 1;
}

// The column of a data file with one header line, as texts.
std::vector<std::string> Column(const std::filesystem::path& file, std::string_view name) {
    const std::vector<std::string> lines = ReadLines(file);
    std::vector<std::string> cells;
    if (lines.empty()) {
        return cells;
    }
    const std::vector<std::string_view> header = Split(lines[0], '\t');
    const auto column = std::ranges::find(header, name) - header.begin();
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const std::vector<std::string_view> fields = Split(lines[row], '\t');
        cells.emplace_back(column < std::ssize(fields) ? fields[column] : "missing");
    }
    return cells;
}

class Rehearsal : public testing::Test {
protected:
    // Runs the session from the first treatment's start to the tools.
    void Rehearse(SessionPlan plan) {
        lab.emplace(plan);
        PlayFirstTreatment();
        KillSorvaneInTheSecondPeriod();

        plan.treatment.clear();
        plan.furtherSorvaneOptions << "/sessionprefix" << kNewSession;
        lab->RestartExperimenter(plan);
        CallTheClientsBack();
        PlaySecondTreatment();
        AnswerQuestionnaire();
        CheckPaymentFile();
        SeparateTables();
        JoinSubjectsFile();

        // The new session has files of its own and left the old session's as they were.
        EXPECT_EQ(ReadWholeFile(DataFolder() / (oldSession + ".sbj")), oldSubjectsFile);
        EXPECT_THAT(ReadLines(NewSessionFile(".sbj")), testing::SizeIs(4));

        Choose({"File", "Quit"});
        lab->Experimenter().AwaitQuit();
        for (const std::string& report : lab->SanitizerReports()) {
            ADD_FAILURE() << report;
        }
    }

    Computer& Sorvane() { return lab->Experimenter(); }

    void Choose(const QStringList& menuPath) {
        for (const QString& entry : menuPath) {
            Sorvane().Click(entry);
        }
    }

    void OpenDocument(const std::filesystem::path& file) {
        Choose({"File", "Open..."});
        Sorvane().Enter("File name", PathToQString(file));
        Sorvane().Display().PressKey("Return");
        Sorvane().Await("Sorvane - " + PathToQString(file.filename()));
    }

    // Each subject awaits the period's screen, sees its points so far, decides and confirms.
    void PlayPeriod(const char* label, int period, std::span<const int> entries,
                    const std::function<int(int)>& pointsSoFar) {
        for (int subject = 1; subject <= std::ssize(entries); ++subject) {
            Computer& computer = lab->Subject(subject);
            computer.AwaitValue("This is period", QString::number(period));
            computer.AwaitValue("Your points so far", QString::number(pointsSoFar(subject), 'f', 1));
            computer.Enter(label, QString::number(entries[subject - 1]));
            if (subject == kCrashingSubject) {
                lab->TakeScreenshot(computer, QString("period_%1").arg(period));
            }
            computer.Click("OK");
        }
    }

    void PlayFirstTreatment() {
        Computer& crashing = lab->Subject(kCrashingSubject);
        crashing.Enter(kContribution, "3");
        crashing.Crash();
        crashing.Start();
        // The start endowment is there from the first stage on.
        PlayPeriod(kContribution, 1, kFirstPeriod, [](int) { return 4; });
    }

    // The second period's screens come after the first period's tables were saved.
    void KillSorvaneInTheSecondPeriod() {
        PlayPeriod(kContribution, 2, std::span(kSecondPeriod).first(kDecidedBeforeTheCrash),
                   [](int subject) { return kPointsAfterFirstPeriod[subject - 1]; });
        for (int subject = 1; subject <= kDecidedBeforeTheCrash; ++subject) {
            lab->Subject(subject).Await("Please wait for the others.");
        }
        oldSession = FindFile(DataFolder(), "", ".gsf")->stem().string();
        Sorvane().Crash();
        oldSubjectsFile = ReadWholeFile(DataFolder() / (oldSession + ".sbj"));
    }

    // The new Sorvane knows nothing of the clients until it calls them back through their restart ports. They
    // come back in any order; a shuffle makes sure that the order needs restoring.
    void CallTheClientsBack() {
        Choose({"Run", "Clients' Table"});
        Sorvane().Await("0 clients");
        Choose({"Run", "Restart All Clients"});
        Sorvane().Await(QString("%1 clients").arg(kSubjects));
        // The order can only be restored once every client has given its name.
        Sorvane().AwaitThat("the clients' names", [](const Elements& elements) {
            for (int subject = 1; subject <= kSubjects; ++subject) {
                if (std::ranges::find(elements, ClientName(subject), &Element::name) == elements.end()) {
                    return false;
                }
            }
            return true;
        });
        Choose({"Run", "Shuffle Clients"});
        Choose({"Run", "Restore Client Order"});
        AwaitClientsInOrder();
        Choose({"Run", "Reload database"});
        AwaitCells("Ready", kSubjects);
        AwaitClientsInOrder();
        lab->TakeScreenshot(Sorvane(), "reloaded");
    }

    void AwaitClientsInOrder() {
        Sorvane().AwaitThat("the clients in their order", [](const Elements& elements) {
            std::vector<int> tops;
            for (int subject = 1; subject <= kSubjects; ++subject) {
                const auto cell = std::ranges::find(elements, ClientName(subject), &Element::name);
                if (cell == elements.end()) {
                    return false;
                }
                tops.push_back(cell->rect.top());
            }
            return std::ranges::is_sorted(tops) && std::ranges::adjacent_find(tops) == tops.end();
        });
    }

    void AwaitCells(const QString& text, int count) {
        Sorvane().AwaitThat(QString("%1 cells %2").arg(count).arg(text), [&](const Elements& elements) {
            return std::ranges::count(elements, text, &Element::name) == count;
        });
    }

    void PlaySecondTreatment() {
        OpenDocument(BuildFolder() / "tests" / "e2e" / "rehearsal" / "rehearsal_second.smx");
        Choose({"Run", "Start Treatment"});
        PlayPeriod(kNumber, 1, kSecondFirstPeriod,
                   [](int subject) { return kPointsAfterFirstPeriod[subject - 1] + 2; });
        PlayPeriod(kNumber, 2, kSecondSecondPeriod, [](int subject) {
            const int partner = subject % 2 == 1 ? subject + 1 : subject - 1;
            return kPointsAfterFirstPeriod[subject - 1] + 2 + 12 + kSecondFirstPeriod[subject - 1] -
                   kSecondFirstPeriod[partner - 1];
        });
        lab->AwaitTreatmentEnd();
    }

    void AnswerQuestionnaire() {
        OpenDocument(BuildFolder() / "tests" / "e2e" / "rehearsal" / "rehearsal_questionnaire.smy");
        Choose({"Run", "Start Questionnaire"});
        for (int subject = 1; subject <= kSubjects; ++subject) {
            Computer& computer = lab->Subject(subject);
            computer.Enter("First name", FirstName(subject));
            computer.Enter("Surname", Surname(subject));
            computer.Choose(Interested(subject) ? "Yes" : "No");
            computer.Click("Continue");
            computer.Enter("How old are you?", QString::number(Age(subject)));
            computer.Click("Continue");
        }
        for (int subject = 1; subject <= kSubjects; ++subject) {
            lab->Subject(subject).AwaitValue("Your payment", QString::number(kPaid[subject - 1], 'f', 2));
        }
        lab->TakeScreenshot(lab->Subject(kCrashingSubject), "payment");
    }

    std::filesystem::path NewSessionFile(std::string_view extension) const {
        const std::optional<std::filesystem::path> file = FindFile(DataFolder(), kNewSession, extension);
        if (!file) {
            throw std::runtime_error(fmt::format("The new session has written no {} file.", extension));
        }
        return *file;
    }

    void CheckPaymentFile() {
        const std::filesystem::path payments = NewSessionFile(".pay");
        std::vector<std::string> expected{"Subject\tComputer\tInterested\tName\tProfit\tSignature"};
        for (int subject = 1; subject <= kSubjects; ++subject) {
            expected.push_back(
                fmt::format("{}\t{}\t{}\t{}, {}\t{}\t", subject, ClientName(subject).toStdString(),
                            Interested(subject) ? "OK" : "no", Surname(subject).toStdString(),
                            FirstName(subject).toStdString(), kPaymentFileAmounts[subject - 1]));
        }
        expected.push_back(fmt::format("Experiment \t\t\t{}\t{}\t", payments.string(), kPaymentFileSum));
        EXPECT_THAT(ReadLines(payments), ElementsAreArray(expected));
    }

    // The tables file is the one that the killed Sorvane began: the new session goes on writing into it.
    void SeparateTables() {
        const std::filesystem::path tables = DataFolder() / (oldSession + ".xls");
        Choose({"Tools", "Separate Tables..."});
        Sorvane().Enter("File name", PathToQString(tables));
        Sorvane().Display().PressKey("Return");
        const std::filesystem::path firstSubjects = DataFolder() / (oldSession + "_1_subjects.xls");
        const std::filesystem::path secondSession = DataFolder() / (oldSession + "_2_session.xls");
        // Only the first period of the first treatment was saved.
        Sorvane().AwaitCondition("the separated tables", [&] {
            return HasRows(firstSubjects, kSubjects) && HasRows(secondSession, kSubjects);
        });
        std::vector<std::string> saved;
        for (const int points : kPointsAfterFirstPeriod) {
            saved.push_back(std::to_string(points));
        }
        EXPECT_THAT(Column(firstSubjects, "TotalProfit"), ElementsAreArray(saved));
        EXPECT_THAT(Column(secondSession, "MoneyToPay"), ElementsAreArray(PaidInTables()));
        separatedSession = secondSession;
    }

    // The questionnaire's answers beside the session table's rows of the second treatment, which the new
    // session wrote, so that its subjects file is found by its name.
    void JoinSubjectsFile() {
        Choose({"Tools", "Join *.sbj file..."});
        Sorvane().Enter("File name", PathToQString(separatedSession));
        Sorvane().Display().PressKey("Return");
        const std::filesystem::path joined =
            separatedSession.parent_path() / (separatedSession.stem().string() + "_sbj.xls");
        std::vector<std::string> clients;
        std::vector<std::string> ages;
        for (int subject = 1; subject <= kSubjects; ++subject) {
            clients.push_back(ClientName(subject).toStdString());
            ages.push_back(std::to_string(Age(subject)));
        }
        Sorvane().AwaitCondition("the joined file", [&] { return HasRows(joined, kSubjects); });
        EXPECT_THAT(Column(joined, "client"), ElementsAreArray(clients));
        EXPECT_THAT(Column(joined, "Age"), ElementsAreArray(ages));
        EXPECT_THAT(Column(joined, "MoneyToPay"), ElementsAreArray(PaidInTables()));
    }

    const std::filesystem::path& DataFolder() const { return lab->Plan().dataFolder; }

    SessionPlan FirstPlan() const {
        return {.treatment = BuildFolder() / "tests" / "e2e" / "rehearsal" / "rehearsal_first.smx",
                .dataFolder = data.Path(),
                .subjects = kSubjects};
    }

    static constexpr char kNewSession[] = "again_";

    // The lab goes first, and its programs with it.
    TempFolder data;
    TempFolder mirrels;
    std::optional<NetworkNamespace> server;
    std::optional<NetworkNamespace> clients;
    std::optional<Lab> lab;
    std::string oldSession;
    std::string oldSubjectsFile;
    std::filesystem::path separatedSession;
};

// When it may, the lab has a network of its own, so that the clients' addresses are loopback ones.
TEST_F(Rehearsal, OnOneComputer) {
    SessionPlan plan = FirstPlan();
    if (NetworkNamespace::CanBeMade()) {
        plan.serverNetwork = plan.clientNetwork = &server.emplace();
    }
    Rehearse(plan);
}

// Sorvane and the Mirrels on two networks that a cable joins. The Mirrels know no server: they read its
// address from "server.pmq", which Sorvane writes into their folder.
TEST_F(Rehearsal, ServerAndClientsInTwoNetworks) {
    if (!NetworkNamespace::CanBeMade()) {
        GTEST_SKIP() << "Only root can make the two networks, and not in every container.";
    }
    SessionPlan plan = FirstPlan();
    plan.serverNetwork = &server.emplace();
    plan.clientNetwork = &clients.emplace();
    NetworkNamespace::Link(*server, "198.18.0.1/30", *clients, "198.18.0.2/30");
    plan.mirrelFolder = mirrels.Path();
    plan.serverAddress.clear();
    plan.furtherSorvaneOptions << "/mirreldir" << PathToQString(mirrels.Path());
    Rehearse(plan);
    EXPECT_EQ(mirrels.Read("server.pmq"), "198.18.0.1");
}

}  // namespace
}  // namespace murvel::test
