/*
 * Plays three periods of four contributions, with mishaps in between: a wrong answer to the
 * control question, an entry that is too high and a Mirrel that crashes. Each mishap leaves its
 * subject at an entry that is still open, so the regular step after it can fill in the right
 * value.
 */
#include <array>

#include "tests/e2e/plays/examples.h"

namespace murvel::test {
namespace {

constexpr char kQuestion[] = "How many points do you earn?";
constexpr char kContribution[] = "Your contribution to the project";

void AnswerTheControlQuestion(Lab& lab) {
    Computer& mistaken = lab.Subject(1);
    mistaken.Enter(kQuestion, "32");
    lab.TakeScreenshot(mistaken, "instructions");
    mistaken.Click("Continue");
    mistaken.Await("That is not right.");
    lab.TakeScreenshot(mistaken, "wrong_answer");
    mistaken.Answer("OK");

    // Subject 1 is among them and now replaces the wrong 32.
    for (Computer& subject : lab.Subjects()) {
        subject.Enter(kQuestion, "8");
        subject.Click("Continue");
    }
}

// The message is dismissed and the 21 stays unconfirmed, until PlayPeriod enters 20 for this
// subject.
void OfferTooMuch(Computer& subject) {
    subject.Enter(kContribution, "21");
    subject.Click("OK");
    subject.Answer("OK");
}

// The 3 is typed but never confirmed with OK, so it must not turn up in the tables, where 10 is
// expected for this period.
void CrashWhileDeciding(Computer& subject) {
    subject.Enter(kContribution, "3");
    subject.Crash();
    subject.Start();
}

void PlayPeriod(Lab& lab, const std::array<int, 4>& contributions) {
    for (int number = 1; number <= std::ssize(contributions); ++number) {
        Computer& subject = lab.Subject(number);
        // Subjects are numbered from 1, the array from 0.
        subject.Enter(kContribution, QString::number(contributions[number - 1]));
        if (number == 1) {
            lab.TakeScreenshot(subject, "decision");
        }
        subject.Click("OK");
    }
    ContinueFrom(lab, "Result of this period", "result");
}

}  // namespace

void PlayPublicGoods(Lab& lab) {
    AnswerTheControlQuestion(lab);
    OfferTooMuch(lab.Subject(4));
    PlayPeriod(lab, {0, 5, 10, 20});
    CrashWhileDeciding(lab.Subject(2));
    PlayPeriod(lab, {10, 10, 10, 10});
    PlayPeriod(lab, {20, 0, 0, 0});
}

}  // namespace murvel::test
