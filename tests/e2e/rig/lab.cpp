/*
 * Starts the experimenter's program and then one client for each subject, and follows the session
 * through the files that they write. The constructor builds the experimenter's command from m_plan
 * and m_reports while the members are still being initialised, so both must be declared before
 * m_experimenter. Later, the time logs and the tables are read from disk again at each question.
 * The waiting methods repeat such a question through a Computer's AwaitCondition until the answer
 * fits.
 */
#include "tests/e2e/rig/lab.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/qt_conversions.h"
#include "tests/support/build_paths.h"

namespace murvel::test {
namespace {

constexpr QSize kSubjectScreen{1024, 768};
constexpr QSize kExperimenterScreen{1280, 800};

// The extension includes its dot, as in ".xls", since that is how path::extension() returns it.
// The order of a directory's entries is unspecified, so the result is definite only while the
// folder has one such file. A folder that does not exist throws.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& folder,
                                              std::string_view extension) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == extension) {
            return entry.path();
        }
    }
    return std::nullopt;
}

}  // namespace

// Clients take the subjects' places in the order in which they connect.
Lab::Lab(SessionPlan plan, std::filesystem::path screenshotFolder)
    : m_plan(std::move(plan)),
      m_screenshotFolder(std::move(screenshotFolder)),
      m_experimenter("sorvane", Prepared(m_plan.SorvaneCommand(QRect(QPoint(0, 0), kExperimenterScreen))),
                     kExperimenterScreen, m_reader) {
    m_experimenter.Start();
    for (int subject = 1; subject <= m_plan.subjects; ++subject) {
        // CountLogged() iterates over this folder and would throw if it were missing, so it must
        // exist even before the client has logged anything.
        std::filesystem::create_directory(LogFolder(subject));
        Command command = Prepared(m_plan.MirrelCommand(subject));
        command.arguments << "/logtimelocal"
                          << "/xlsdir" << PathToQString(LogFolder(subject));
        // A deque builds the Computer in place and leaves the earlier ones where they are, so
        // references from Subject() survive further clients.
        m_subjects.emplace_back(ClientName(subject), command, kSubjectScreen, m_reader).Start();
    }
}

void Lab::RestartExperimenter(SessionPlan plan) {
    m_plan = std::move(plan);
    m_experimenter.Start(m_plan.SorvaneCommand(QRect(QPoint(0, 0), kExperimenterScreen)));
}

void Lab::TakeScreenshot(Computer& computer, const QString& title) {
    if (m_screenshotFolder.empty()) {
        return;
    }
    std::filesystem::create_directories(m_screenshotFolder);
    // One counter serves all computers, so the files sort in the order in which they were taken:
    // the third picture, of pc01 with the title "offer", becomes "03_pc01_offer.png". Name and
    // title go in with one call of arg(), so a "%1" within them stays as it is.
    const QString path = QString("%1/%2_%3_%4.png")
                             .arg(PathToQString(m_screenshotFolder))
                             .arg(++m_screenshotCount, 2, 10, QChar('0'))
                             .arg(computer.Name(), title);
    if (!computer.Display().Grab().save(path)) {
        throw std::runtime_error(path.toStdString() + " cannot be written.");
    }
}

int Lab::CountLogged(int subject, const QString& event, const QString& detail) const {
    const auto matches = [&](const std::string& line) {
        const QString text = QString::fromLatin1(line.c_str());
        // Fields are counted from the end of the line: after "a\tb\tc", the event is "b" and the
        // detail "c". The event must match as a whole, the detail need only contain the text, and
        // so an empty detail matches any.
        return text.section('\t', -2, -2) == event && text.section('\t', -1).contains(detail);
    };
    const auto log = FindFile(LogFolder(subject), ".xls");
    return log ? static_cast<int>(std::ranges::count_if(ReadLines(*log), matches)) : 0;
}

void Lab::AwaitLogged(int subject, const QString& event, const QString& detail, int times) {
    Subject(subject).AwaitCondition(QString("%1 %2 in the time log, %3 times").arg(event, detail).arg(times),
                                    [&] { return CountLogged(subject, event, detail) >= times; });
}

// The session table is the last that a treatment writes.
void Lab::AwaitTreatmentEnd() {
    m_experimenter.AwaitCondition("the treatment's end", [this] {
        // Blocks() throws through DataFile() while there is no tables file, and that would end the
        // wait instead of prolonging it.
        if (!FindFile(m_plan.dataFolder, ".xls")) {
            return false;
        }
        const std::vector<TableBlock> blocks = Blocks("session");
        // A block that is read while it is being written has too few rows, say 2 of 3 subjects,
        // and keeps the wait going.
        return !blocks.empty() && std::ssize(blocks.back().Column("Subject")) == m_plan.subjects;
    });
}

std::filesystem::path Lab::DataFile(std::string_view extension) const {
    if (const auto file = FindFile(m_plan.dataFolder, extension)) {
        return *file;
    }
    throw std::runtime_error("Sorvane has written no " + std::string(extension) + " file.");
}

std::vector<TableBlock> Lab::Blocks(std::string_view table) const {
    return ReadTableBlocks(DataFile(".xls"), table);
}

std::vector<std::string> Lab::SanitizerReports() const {
    std::vector<std::string> reports;
    for (const std::string& name : m_reports.Names()) {
        reports.push_back(m_reports.Read(name));
    }
    return reports;
}

std::filesystem::path Lab::LogFolder(int subject) const {
    return m_logs / std::to_string(subject);
}

// Programs built without sanitizers ignore these.
Command Lab::Prepared(Command command) const {
    const QString reports = PathToQString(m_reports.Path());
    const QString leaks = PathToQString(SourceFolder() / "tests" / "e2e" / "rig" / "known_leaks.txt");
    // The sanitizers append the process number to log_path, so programs that share this folder
    // write separate reports.
    command.environment.insert("ASAN_OPTIONS", QString("log_path=%1/asan").arg(reports));
    command.environment.insert("UBSAN_OPTIONS", QString("log_path=%1/ubsan:print_stacktrace=1").arg(reports));
    command.environment.insert("LSAN_OPTIONS", QString("suppressions=%1").arg(leaks));
    return command;
}

}  // namespace murvel::test
