/*
 * Runs questionnaires against a server session whose subjects have already earned money, and
 * compares what clients are told with what the subjects and payment files contain. A test builds
 * its forms as document text, imports them and starts them with Ask; the subjects then move on by
 * answering a form or giving an address, each message carrying the number of its form. Subjects
 * advance independently, so several tests let one run ahead and look at the files before and after
 * the other catches up. Form numbers and subject indices both count from 0.
 */
#include "messaging/encoded_event.h"
#include "messaging/events/questionnaire_events.h"
#include "plotquest/text_format/document_text.h"
#include "server/run/quester_run.h"
#include "tests/foundation/allocation_meter.h"
#include "tests/server/run/run_test.h"

namespace murvel::test {
namespace {

constexpr char kAddressForm[] = "adress \"Address\"{ firstnametext = \"Name\"; }";
constexpr char kSyntaxError[] = "syntax error: line 1 (or above)";

// The program stands on lines of its own, so that one ending in a // comment does not swallow the
// closing brace. An empty program leaves out the do block altogether.
std::string Form(std::string_view name, std::string_view program = {}, std::string_view questions = {}) {
    return fmt::format("questionnaire \"{}\"{{ {} {} }}", name,
                       program.empty() ? "" : fmt::format("do{{\n{}\n}}", program), questions);
}

// Text questions with these variables.
std::string Asking(const std::vector<std::string_view>& variables) {
    std::string items;
    for (const std::string_view variable : variables) {
        items += fmt::format("item{{ variable = {}; }} ", variable);
    }
    return items;
}

// The base class of these tests plays a treatment in its constructor, so the session table has its
// profits before the first questionnaire starts.
class Questionnaire : public RunTest {
protected:
    // The subjects have earned 10, 20 and so on.
    explicit Questionnaire(int subjectCount = 2) {
        // Without stages the treatment runs through by itself, so nothing is left running when the
        // constructor returns.
        Play(subjectCount, Program("subjects", "Profit = 10 * Subject;"), "");
    }

    static QIVQuester Import(std::string_view forms) {
        return ImportDocumentText(fmt::format("questionnaires \"\"{{ {} }}", forms)).questionnaire.value();
    }

    void Ask(QIVQuester questionnaire) {
        Start(std::make_shared<QuesterRun>(*session, std::make_shared<QIVQuester>(std::move(questionnaire))));
    }

    void Ask(std::string_view forms) { Ask(Import(forms)); }

    // Questions and answers belong together by position. With neither, the subject passes the form
    // without answering anything. The text given as the form's name matches no form in these
    // tests, which shows that the number decides.
    void Answer(int subject, int form, Lines questions = {}, Lines answers = {}) {
        CGESMQuesterDone message(form, "whatever the client says");
        message.questions = std::move(questions);
        message.answers = std::move(answers);
        Send(subject, message);
    }

    void GiveAddress(int subject, int form, const std::string& name) {
        CSubjectInfo address;
        address.lastName = name;
        Send(subject, CGESMAdressDone(form, address));
    }

    // What follows the head of the subjects file.
    Lines AnswerRows() {
        // The head is three lines long, so the file must already have at least those when this is
        // called.
        const Lines lines = ReadLines(session->Settings().SubjectsPath());
        return {lines.begin() + 3, lines.end()};
    }

    Lines Payments() {
        const Lines lines = ReadLines(session->Settings().PaymentPath());
        // Drops the header and the line with the total. While no payments have been written there
        // are no lines, and the iterators below must not be moved.
        return lines.empty() ? lines : Lines(lines.begin() + 1, lines.end() - 1);
    }

    std::string Progress(int subject) {
        return session->Tables().GetText("subjects").GetCellByName("questionnaire", subject);
    }
};

TEST_F(Questionnaire, AFormIsWrittenWhenTheLastSubjectHasPassedIt) {
    // The tab comes from the label, which stands for "\1".
    Ask(Form("Same", "", Asking({"Age", "Note", "Unanswered"})) +
        Form("Same", "", Asking({"Age"}) + R"(item{ label = "Odd\tname"; variable = \1; })") + Form("End"));
    // The session row is sent once at the start and once more with the first form.
    EXPECT_THAT(TakeTranscript(subjects[1]), ElementsAre("Modify session", "Modify session", "DoQuester 0"));
    EXPECT_EQ(subjects[1].Number("session", "FinalProfit", 0), 20);

    // The second subject goes through both forms before the first has passed any, so nothing may
    // be written yet.
    Answer(1, 0, {"Age", "Note", "Unanswered"}, {"30", "say \"a\"\tb\r\nc"});
    Answer(1, 1, {"Age", "Odd\tname"}, {"", "x"});
    EXPECT_THAT(AnswerRows(), IsEmpty());
    EXPECT_EQ(Progress(1), "End");
    Answer(0, 0, {"Age"}, {"25"});
    // Only now have both passed the form. A subject without an answer gets "-", and a question
    // that nobody answered gets no row. Quotes, tabs and line ends are escaped, so an answer stays
    // within its cell and line.
    EXPECT_THAT(AnswerRows(), ElementsAre("Age\t25\t30", "Note\t-\t"
                                                         R"(say \"a\"\tb\r\nc)"));

    ClearInboxes();
    Answer(0, 1);
    // The second subject's empty answer to Age is written as an empty cell, which keeps it apart
    // from the "-" of the first, who gave none.
    EXPECT_THAT(AnswerRows(), ElementsAre("Age\t25\t30", testing::_, "Age\t-\t", "Odd\\tname\t-\tx"));
    // The last form is shown without waiting for an answer: with everybody on it the questionnaire
    // is over, and the state changes.
    EXPECT_THAT(TakeTranscript(subjects[0]), ElementsAre("Modify session", "DoQuester 2", "ChangeState 1"));
    EXPECT_EQ(session->Runs().GetCurrentQuestionnaire(), nullptr);
    EXPECT_TRUE(session->Tables().GetText("subjects").IsEmpty());
}

// Mirrel names an answer by the question's variable, in which "\1" stands for the label, but a wide radio
// line by its variable alone. A question without input is not answered.
TEST_F(Questionnaire, OnlyTheAnswersThatTheFormAsksForAreKept) {
    Ask(Form("Q", "",
             Asking({"Age"}) + R"(item{ label = "Mood"; variable = Feel\1; })" +
                 R"(item{ type = radioline; longformat = TRUE; label = "x"; variable = Scale\1;
                          texts{ "low"; "high"; } })" +
                 R"(item{ type = number; input = FALSE; variable = Profit; })") +
        Form("End"));
    // Age is sent twice, and the later 8 replaces the 5. FeelMood and Scale\1 are the names the
    // form asks for; Feel\1 and Scalex use the label the wrong way round and are dropped, as are
    // Unasked and Profit.
    Answer(0, 0, {"Unasked", "FeelMood", "Scale\\1", "Profit", "Age", "Feel\\1", "Scalex", "Age"},
           {"1", "2", "3", "4", "5", "6", "7", "8"});
    Answer(1, 0, {"Age", "End"}, {"9", "10"});
    // The rows follow the order in which the names first arrived, not that of the form, where Age
    // comes first.
    EXPECT_THAT(AnswerRows(), ElementsAre("FeelMood\t2\t-", "Scale\\1\t3\t-", "Age\t8\t9"));
}

TEST_F(Questionnaire, AProgramPassesAFormOverButNeverTheLast) {
    Ask(Form("Rich", "Participate = if(FinalProfit > 10, 1, 0); later (1) do { FinalProfit = 0; }",
             Asking({"Happy"})) +
        Form("End", "Participate = 0; Bonus = Subject;"));
    // The first subject has 10, which is not above 10, and so skips the first form. The last form
    // is shown although its program also sets Participate to 0, and that program has run, as the
    // bonus shows.
    EXPECT_EQ(subjects[0].view.form, 1);
    EXPECT_EQ(subjects[0].Number("session", "Bonus", 0), 1);
    // Gives the delayed statement time to run. It must not take effect, which the unchanged
    // profits at the end confirm.
    AdvanceSeconds(5);

    // A client that returns is given the form it was on, here still the first.
    Reconnect(1);
    EXPECT_THAT(TakeTranscript(subjects[1]),
                ElementsAre("SessionInfo", "IDInfo", "Modify session", "DoQuester 0"));
    Answer(1, 0, {"Happy"}, {"yes"});
    EXPECT_THAT(AnswerRows(), ElementsAre("Happy\t-\tyes"));
    EXPECT_THAT(Column("session", "FinalProfit"), ElementsAre(10, 20));
}

// Those passed over by the first form learn that they take part again.
TEST_F(Questionnaire, AFormWhoseProgramCompilesSendsTheSessionRowHoweverLittleItDoes) {
    // In each round the first form takes the subjects out, and the second, with an empty or idle
    // program, has to bring them back. The three rows sent come from the start, the first form and
    // the second.
    for (const std::string_view program : {"", " \t\r\n ", "// Everybody"}) {
        SCOPED_TRACE(program);
        ClearInboxes();
        Ask(Form("Skip", "Participate = 0;") + Form("Open", program) + Form("End"));
        EXPECT_THAT(TakeTranscript(subjects[1]),
                    ElementsAre("Modify session", "Modify session", "Modify session", "DoQuester 1"));
        EXPECT_EQ(subjects[1].Number("session", "Participate", 0), 1);
        // Both subjects pass the open form, which finishes this questionnaire before the next one
        // is started.
        Answer(0, 1);
        Answer(1, 1);
    }

    // One that did not compile tells the subject nothing, though Sorvane's row says it takes part.
    ClearInboxes();
    QIVQuester faulty = Import(Form("Skip", "Participate = 0;") + Form("Open") + Form("End"));
    // The broken program is put into the form after the import, so the imported text itself is
    // valid.
    NodeAs<QIVQuesterQuestionnaire>(&faulty.forms[1])->program = "Participate = ;";
    Ask(std::move(faulty));
    // The server's, and each client's as it reads the form.
    EXPECT_THAT(TakeMessages(), ElementsAre(kSyntaxError, kSyntaxError, kSyntaxError));
    EXPECT_THAT(TakeTranscript(subjects[1]), ElementsAre("Modify session", "Modify session", "DoQuester 1"));
    EXPECT_EQ(subjects[1].Number("session", "Participate", 0), 0);
    EXPECT_THAT(Column("session", "Participate"), ElementsAre(1, 1));
}

TEST_F(Questionnaire, OnlyTheFormThatASubjectIsOnCanBeAnswered) {
    Ask(kAddressForm + Form("A") + Form("End"));
    // Form 0 asks for an address, so answers to it are ignored, and so is an address sent for a
    // form the subject has not reached.
    Answer(0, 0, {"Forged"}, {"1"});
    GiveAddress(0, 1, "Wrong form");
    EXPECT_EQ(subjects[0].view.form, 0);

    GiveAddress(0, 0, "Ames");
    // The subject is now on form 1. An address for the form behind it, an address for a question
    // form, answers to a form ahead and a negative number must each leave it there.
    GiveAddress(0, 0, "Again");
    GiveAddress(0, 1, "Not an address form");
    Answer(0, 2, {"Early"}, {"1"});
    Answer(0, -1);
    EXPECT_EQ(subjects[0].view.form, 1);
    EXPECT_THAT(Payments(), IsEmpty());

    GiveAddress(1, 0, "Bell");
    // The payment file appears when the last subject has given its address, and the first is still
    // listed as Ames, not as Again.
    EXPECT_THAT(Payments(), ElementsAre("1\tc1\tOK\tAmes, \t10.00\t", "2\tc2\tOK\tBell, \t20.00\t"));
    EXPECT_THAT(AnswerRows(), IsEmpty());
    EXPECT_THAT(States(), Each(SubjectState::Questionnaire));
}

// The address form has no texts and is passed over without input. The first subject to get past it
// already causes the payment file to be written.
TEST_F(Questionnaire, APassedOverAddressFormPaysWithTheFirstSubjectAndAgainWithTheLast) {
    Ask(Form("Wait") + Form("Bonus", "MoneyEarned = MoneyEarned + 5; Participate = 0;") +
        R"(adress "No name"{ firstnametext = ""; lastnametext = ""; })" + Form("End"));
    Answer(0, 0);
    // The first subject has received its bonus, 10 + 5, while the second still waits at the first
    // form and is listed with its 20.
    EXPECT_THAT(Payments(), ElementsAre("1\tc1\tOK\t, \t15.00\t", "2\tc2\tOK\t, \t20.00\t"));
    Answer(1, 0);
    // The file is written anew and not extended: there are still two rows, now with 20 + 5 for the
    // second subject.
    EXPECT_THAT(Payments(), ElementsAre("1\tc1\tOK\t, \t15.00\t", "2\tc2\tOK\t, \t25.00\t"));
}

TEST_F(Questionnaire, AnAddressIsAskedForOnceInASessionAndNoFormsEndAtOnce) {
    Ask(kAddressForm + Form("End"));
    GiveAddress(0, 0, "Ames");
    GiveAddress(1, 0, "Bell");
    ClearInboxes();
    // The addresses are known from the first questionnaire, so the second goes straight to form 1.
    // That is the last one, so the state changes at once.
    Ask(kAddressForm + Form("End"));
    EXPECT_THAT(TakeTranscript(subjects[0]),
                ElementsAre("Modify session", "Modify session", "DoQuester 1", "ChangeState 1"));
    Ask("");
    EXPECT_THAT(TakeTranscript(subjects[0]), ElementsAre("ChangeState 1"));
}

class CrowdedQuestionnaire : public Questionnaire {
protected:
    // Large enough that a cost for each question and each subject would stand out clearly from the
    // size of a single message.
    static constexpr int kRoom = 300;
    CrowdedQuestionnaire() : Questionnaire(kRoom) {}
};

// A question that nobody else has answered yet costs nothing for each of the others, and the names that the
// form does not ask for cost nothing at all.
TEST_F(CrowdedQuestionnaire, AnAnswerTakesMemoryForWhatItHoldsNotForTheRoom) {
    constexpr int kQuestions = 2'000;
    std::vector<std::string> names;
    for (int question = 0; question < kQuestions; ++question) {
        names.push_back(fmt::format("q{}", question));
    }
    Ask(Form("Many", "", Asking({names.begin(), names.end()})) + Form("End"));
    ClearInboxes();

    CGESMQuesterDone answer(0, "Many");
    for (const std::string& name : names) {
        answer.AddAnswer(name, "a");
        // For each question that is asked, one that is not goes along, so half of the names in the
        // message have to be dropped.
        answer.AddAnswer("x" + name, "b");
    }
    // The encoded size of the message is the yardstick for the memory its handling may take.
    const std::size_t bytes = EncodedEvent(answer).Size();
    {
        // The meter starts after the message has been built, so the count covers sending and
        // handling it but not the test's own strings.
        const AllocationMeter meter;
        Send(kRoom - 1, answer);
        // A "-" kept for each of the other subjects would take 19 MB for the asked questions alone.
        EXPECT_LT(meter.Bytes(), 40 * bytes);
    }
    EXPECT_EQ(subjects[kRoom - 1].view.form, 1);

    for (int subject = 0; subject < kRoom - 1; ++subject) {
        // The others pass the form without answers, and the last of them completes it, which
        // writes the rows.
        Answer(subject, 0);
    }
    const Lines rows = AnswerRows();
    // One row for each question asked, so none of the names with an "x" in front has left a trace.
    ASSERT_EQ(rows.size(), std::size_t{kQuestions});
    // The last question's row has 299 dashes for those who gave no answer and then the "a" of the
    // last subject.
    std::string expected = "q1999";
    for (int subject = 0; subject < kRoom - 1; ++subject) {
        expected += "\t-";
    }
    EXPECT_EQ(rows.back(), expected + "\ta");
}

}  // namespace
}  // namespace murvel::test
