/*
 * Plays two periods in which subjects 1 and 3 propose and 2 and 4 respond. Both offers are made
 * before any response, and each responder first waits for the expected amount, which also checks
 * who is paired with whom.
 */
#include "tests/e2e/plays/examples.h"

namespace murvel::test {
namespace {

void Offer(Lab& lab, int proposer, int points) {
    Computer& subject = lab.Subject(proposer);
    subject.Await("Your offer");
    subject.Choose(QString::number(points));
    // Returns without awaiting a reply, so a question that the offer raises is left to the caller.
    subject.Click("OK");
}

void Respond(Lab& lab, int responder, int offer, const QString& answer) {
    Computer& subject = lab.Subject(responder);
    subject.AwaitValue("The proposer offers you", QString::number(offer));
    lab.TakeScreenshot(subject, "response");
    subject.Click(answer);
}

}  // namespace

void PlayUltimatum(Lab& lab) {
    for (Computer& subject : lab.Subjects()) {
        subject.Choose("Yes");
    }
    ContinueFrom(lab, "Dividing points", "instructions");

    Offer(lab, 1, 4);
    Offer(lab, 3, 1);
    Respond(lab, 2, 4, "Accept");
    Respond(lab, 4, 1, "Reject");
    lab.Subject(3).Await("The offer was rejected.");
    ContinueFrom(lab, "Result of this period", "result");

    Offer(lab, 1, 10);
    // Offering all 10 points brings up this question, and the offer needs a Yes to go through.
    lab.Subject(1).Await("You would keep nothing for yourself.");
    lab.TakeScreenshot(lab.Subject(1), "offer");
    lab.Subject(1).Answer("Yes");
    Offer(lab, 3, 5);
    // The pairs have changed: subject 4 now answers 1, and 2 answers 3.
    Respond(lab, 4, 10, "Accept");
    Respond(lab, 2, 5, "Accept");
    ContinueFrom(lab, "Result of this period", "result");
}

}  // namespace murvel::test
