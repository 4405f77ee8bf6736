/*
 * Takes the subjects through a shared screen in turn, awaiting the heading before each click so
 * that it cannot land on an earlier screen.
 */
#include "tests/e2e/plays/examples.h"

namespace murvel::test {

void ContinueFrom(Lab& lab, const QString& heading, const QString& screenshotTitle) {
    for (Computer& subject : lab.Subjects()) {
        subject.Await(heading);
        // Compares addresses, so it is true for that one subject object.
        if (&subject == &lab.Subject(1)) {
            // The clock appears with its first tick.
            subject.Await("Remaining time");
            lab.TakeScreenshot(subject, screenshotTitle);
        }
        subject.Click("Continue");
    }
}

}  // namespace murvel::test
