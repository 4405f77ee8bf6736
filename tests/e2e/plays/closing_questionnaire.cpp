/*
 * Plays the ultimatum game to its end, has the experimenter open and start the questionnaire in
 * Sorvane, and then lets the subjects fill it in one after another. Each subject is taken through
 * all the pages to the payment screen before the next one begins.
 */
#include "platform/qt_conversions.h"
#include "tests/e2e/plays/examples.h"

namespace murvel::test {

void AnswerQuestionnaire(Computer& subject, const QString& name, const QString& age) {
    subject.Enter("First name", name);
    for (const QString field : {"Surname", "Street", "Postal code", "Town", "Telephone", "Email"}) {
        // With the age 25, the surname becomes Su25 and the postal code Po25, so each field's
        // entry can be told from the others.
        subject.Enter(field, field.left(2) + age);
    }
    subject.Choose("Yes");
    subject.Click("Continue");

    subject.Enter("How old are you?", age);
    subject.Choose("Other");
    subject.Choose("Statistics");
    subject.Click("Continue");

    // A mark of a radio line has no name: it stands below its title and beside its label.
    for (const auto& [label, title] : {std::pair("The instructions", "Fully"), {"I had enough", "Partly"}}) {
        subject.Display().Click(
            {subject.Await(title).rect.center().x(), subject.Await(label).rect.center().y()});
    }
    subject.Click("Continue");
    subject.Click("More");
}

void PlayClosingQuestionnaire(Lab& lab) {
    PlayUltimatum(lab);
    // The questionnaire can only follow a finished treatment.
    lab.AwaitTreatmentEnd();

    Computer& experimenter = lab.Experimenter();
    experimenter.Click("File");
    experimenter.Click("Open...");
    experimenter.Enter("File name", PathToQString(ExampleFile("closing_questionnaire.smy")));
    experimenter.Display().PressKey("Return");
    // The window title shows that the file is open, so the Run menu is not used too early.
    experimenter.Await("Sorvane - closing_questionnaire.smy");
    experimenter.Click("Run");
    experimenter.Click("Start Questionnaire");

    // The picture is taken while the form is still empty.
    lab.Subject(1).Await("First name");
    lab.TakeScreenshot(lab.Subject(1), "address");
    for (Computer& subject : lab.Subjects()) {
        AnswerQuestionnaire(subject, subject.Name(), "25");
        subject.Await("Your payment");
    }
    lab.TakeScreenshot(lab.Subject(1), "payment");
}

}  // namespace murvel::test
