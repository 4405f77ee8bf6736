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

// Only Sorvane's own process gets the lower limits. Where the hard limit is the desktop's too, the room fits
// only because a connection takes one descriptor besides its socket; where only the soft limit is low, even
// far below what the room takes, Sorvane raises it as it starts.
TEST(LargeRoom, FiveHundredSubjectsAreSeatedUnderTheDesktopsLimitOfOpenFiles) {
    struct Case {
        const char* what;
        rlim_t soft;
        bool hardToo;
    };
    const Case cases[] = {
        {"soft and hard limit of 1,024", kDesktopLimit, true},
        {"soft limit of 256, which Sorvane raises", 256, false},
    };
    // The subjects' ends, here, take descriptors too.
    RaiseOpenFileLimit();
    for (const Case& limits : cases) {
        SCOPED_TRACE(limits.what);
        RealSession session;
        session.sorvane.setChildProcessModifier([limits] {
            rlimit limit{};
            getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = limits.soft;
            if (limits.hardToo) {
                limit.rlim_max = limits.soft;
            }
            setrlimit(RLIMIT_NOFILE, &limit);
        });
        session.LaunchTreatmentText(ReplaceAll(kTreatment, "SUBJECTS", std::to_string(kRoom)));
        session.Connect(kRoom);
        session.WaitForAll(0, ActiveStateOf(0));
    }
}

}  // namespace
}  // namespace murvel::test
