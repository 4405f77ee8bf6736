// A room as large as a lab's under the limit of open files that a desktop gives a program.
#include <string>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "foundation/io/native_socket.h"
#include "foundation/text/text.h"
#include "tests/apps/sorvane/support/real_session.h"

namespace murvel::test {
namespace {

constexpr int kRoom = 500;
constexpr rlim_t kDesktopLimit = 1024;

constexpr std::string_view kTreatment = R"(treatment "" {
    background { numsubjects = SUBJECTS; numgroups = 1; numpracticeperiods = 0; numactualperiods = 1; }
    stage "Wait" { timeout = 3600; screen action { standardbox "Form" { button "OK" {} } } }
})";

// Only Sorvane's own process gets the lower limit, which it raises again as it starts.
TEST(LargeRoom, FiveHundredSubjectsAreSeatedUnderTheDesktopsLimitOfOpenFiles) {
    // The subjects' ends, here, take descriptors too.
    RaiseOpenFileLimit();
    RealSession session;
    session.sorvane.setChildProcessModifier([] {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = kDesktopLimit;
        setrlimit(RLIMIT_NOFILE, &limit);
    });
    session.LaunchTreatmentText(ReplaceAll(kTreatment, "SUBJECTS", std::to_string(kRoom)));
    session.Connect(kRoom);
    session.WaitForAll(0, ActiveStateOf(0));
}

}  // namespace
}  // namespace murvel::test
