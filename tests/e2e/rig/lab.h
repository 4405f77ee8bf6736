// A whole lab on this computer: the built Sorvane and Mirrels, each on a display of its own, over TCP.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "tests/e2e/rig/computer.h"
#include "tests/e2e/rig/screen_reader.h"
#include "tests/e2e/rig/session_plan.h"
#include "tests/server/support/test_session.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {

class Lab {
public:
    // Returns when all programs show their windows. Without a folder for them, no screenshots are taken.
    explicit Lab(SessionPlan plan, std::filesystem::path screenshotFolder = {});

    const SessionPlan& Plan() const { return m_plan; }
    Computer& Experimenter() { return m_experimenter; }
    // After a crash, Sorvane is started again as the plan says, on the same computer and for the same
    // subjects.
    void RestartExperimenter(SessionPlan plan);
    // From 1.
    Computer& Subject(int number) { return m_subjects.at(number - 1); }
    std::deque<Computer>& Subjects() { return m_subjects; }

    void TakeScreenshot(Computer& computer, const QString& title);

    // The lines of the subject's time log with that event and with the text in their detail. The log tells
    // of what cannot be read from the screen, such as a new row in a list.
    int CountLogged(int subject, const QString& event, const QString& detail) const;
    void AwaitLogged(int subject, const QString& event, const QString& detail, int times);

    // Until Sorvane has ended the treatment and written its tables.
    void AwaitTreatmentEnd();

    // The session's file with that ending, such as ".pay". Throws when there is none.
    std::filesystem::path DataFile(std::string_view extension) const;
    // The table's blocks in the tables file: one for each period, if the table lives for a period.
    std::vector<TableBlock> Blocks(std::string_view table) const;

    // What the sanitizers found in the programs so far, one text for each program that they stopped. A
    // program that is killed or terminated is not checked for leaks; one that quits by itself is.
    std::vector<std::string> SanitizerReports() const;

private:
    std::filesystem::path LogFolder(int subject) const;
    Command Prepared(Command command) const;

    SessionPlan m_plan;
    std::filesystem::path m_screenshotFolder;
    int m_screenshotCount = 0;
    TempFolder m_logs;
    TempFolder m_reports;
    ScreenReader m_reader;
    Computer m_experimenter;
    std::deque<Computer> m_subjects;
};

}  // namespace murvel::test
