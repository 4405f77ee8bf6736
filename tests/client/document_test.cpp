/*
 * Drives a client's document with the messages a server would send and checks what becomes of its
 * state, tables, views and screen. A session runs in a fixed order, which the fixture's helpers
 * follow: select a treatment and send its parameters, begin a period and send its tables, then go
 * to a stage. The tests after that change tables, answer the subject's input, or send messages
 * that come at the wrong time or make no sense. Several also count memory or act while a dialog is
 * open.
 */
#include <algorithm>
#include <limits>

#include "calc/language/parse.h"
#include "messaging/events/questionnaire_events.h"
#include "messaging/events/session_events.h"
#include "model/items/checker.h"
#include "model/items/contract_button.h"
#include "plotquest/text_format/document_text.h"
#include "tests/calc/support/table_notation.h"
#include "tests/client/lab/client_test.h"
#include "tests/foundation/allocation_meter.h"

namespace murvel::test {
namespace {

using testing::Contains;
using enum ViewKind;

// The two checkers differ in kind: the first has only a message and so refuses, the second has Yes
// and No and so asks. X takes input from 0 to 9, while Y is only shown, which lets a test see a
// table change on the screen.
constexpr char kTreatment[] = R"(treatment "T"{
    background{ program{ table = subjects; do{ X = 0; Y = 0; } } }
    stage "Choice"{ screen action{ standardbox "B"{
        item{ variable = X; format = "1"; input = TRUE; min = 0; max = 9; }
        item{ variable = Y; format = "1"; }
        button "OK"{
            clearinputafterok = TRUE;
            checker{ condition = X > 1; message = "<>Not with <Y|1>."; }
            checker{ condition = X > 2; message = "Sure?"; yesButtonStr = "Yes"; noButtonStr = "No"; }
        }
    } } }
})";

// The subject is the second one.
class DocumentTest : public ClientTest {
protected:
    void SetUp() override { ASSERT_TRUE(client.Start("/name c")); }

    // Subject index 1 is the second record of the subjects table. The treatment takes both
    // messages: the first names its type, the second brings its content.
    void SelectTreatment(bool clearHistory = true) {
        server.Send(CGEMSSelectGame("PGX", 1, clearHistory, 1));
        server.Send(CGEMSParameters(treatment->GetBackground()));
    }

    // The tables carry the number of their period, which is read from the document after the first
    // message has begun it; tables for another period would be ignored.
    void BeginPeriod(std::string_view tables = "globals: G | 0; subjects: X Y | 1 2 | 3 4") {
        server.Send(CGEMS_PGX_PeriodParameters());
        server.Send(
            CGEMS_PGX_DBReplace(Document().GetPeriodIndex(), MakeContext(tables, "globals subjects:1")));
    }

    // Period 0 is right even when this is called again, because selecting a treatment starts the
    // count afresh.
    void EnterStage() {
        SelectTreatment();
        BeginPeriod();
        server.Send(CGEMS_PGX_GoStage(0, SubjectState::Stage1));
    }

    // Records and rows of values go in pairs: the records {0, 1} with "Y | 8 | 9" put 8 into
    // record 0 and 9 into record 1.
    void Modify(DBOperation operation, const char* table, CLongArray records, std::string_view values) {
        server.Send(CGEMS_PGX_DBModify({0, operation, table, std::move(records), MakeTable(values)}));
    }

    template <class Node>
    int IdOf(int nth = 0) const {
        int id = 0;
        // Counts ids upwards and lowers nth only at ids that hold a Node, as || skips its right
        // side otherwise. For nth = 1 the first match lowers it to 0 and the second ends the loop.
        // Such a node must exist, since nothing else ends it.
        while (treatment->GetBackground().FindNode<Node>(id) == nullptr || nth-- > 0) {
            ++id;
        }
        return id;
    }

    std::string Table(std::string_view name) { return DescribeTable(*Document().GetTables(), name); }

    const std::unique_ptr<CPGXGameParam> treatment = ImportDocumentText(kTreatment).treatment;
};

TEST_F(DocumentTest, EachStateGetsItsViewAndTitle) {
    SelectTreatment();
    BeginPeriod();
    // The steps build on each other. An empty view means that none is opened: state 12 sent twice
    // opens one screen, and 10, -1 and 526 leave the title of 13 in place.
    const std::tuple<int, std::optional<ViewKind>, const char*> steps[] = {
        {1, {}, "Mirrel c"},      {11, Wait, "Mirrel c"},     {12, Screen, "Mirrel c ***"},
        {12, {}, "Mirrel c ***"}, {13, Screen, "Mirrel c -"}, {10, {}, "Mirrel c -"},
        {-1, {}, "Mirrel c -"},   {526, {}, "Mirrel c -"},    {4, Screen, "Mirrel c"},
        {9, Screen, "Mirrel c"},  {3, Empty, "Mirrel c"},     {0, Wait, "Mirrel c"}};
    for (const auto& [state, view, title] : steps) {
        // Cleared in each round so that the list holds what this one message opened.
        client.frame.views.clear();
        server.Send(CGEXXChangeState(state));
        EXPECT_EQ(client.frame.views, view ? std::vector{*view} : std::vector<ViewKind>{}) << state;
        EXPECT_EQ(client.frame.title, title) << state;
    }
}

// The application in scope here is the server's, which reads from left to right.
TEST_F(DocumentTest, TheScreenAndTheTablesGoByTheClientsLanguageAndClock) {
    client.app.SetLanguage(kHebrew);
    EnterStage();
    const std::vector<Control>& controls = Document().GetScreen()->Controls();
    const auto entry = std::ranges::find(controls, ControlKind::Entry, &Control::kind);
    ASSERT_NE(entry, controls.end());
    EXPECT_TRUE(entry->mirrored);
    EXPECT_EQ(Document().GetTables()->GetClock(), &client.app.World().clock);
}

// Tables from the wire bring neither a clock nor a generator; the client's tables and the contexts of its
// treatment read the client's.
TEST_F(DocumentTest, TheClientsProgramsReadItsClockAndDrawFromItsGenerator) {
    EnterStage();
    const CPGXGenParam& background = *Document().GetGame()->GetPGXParameters();
    for (CMultiVarTable* context : {Document().GetTables().get(), background.m_fullContext.get()}) {
        // Seeded again for each context, so that its first draw is also the first of a fresh
        // generator with seed 7.
        client.app.SeedRandom(7);
        EXPECT_EQ(ParseExpression("gettime()")->EvaluateReal(*context),
                  static_cast<double>(client.app.Now()) / kMillisecondsPerSecond);
        EXPECT_EQ(ParseExpression("random()")->EvaluateReal(*context), RandomGenerator(7).Uniform());
    }
}

TEST_F(DocumentTest, EveryQuestionnaireFormGetsAViewAndSeesTheSessionRecord) {
    // No treatment is selected here: the session table is made by this change alone, and the
    // questionnaires must still find it.
    Modify(DBOperation::ChangeRecord, "session", {0}, "MoneyToPay | 7");
    server.Send(CGEMSDoQuester(0, QIVQuesterAdress()));
    server.Send(CGEMSDoQuester(1, QIVQuesterQuestionnaire()));
    EXPECT_THAT(client.frame.views, ElementsAre(Wait, Questionnaire, Questionnaire));
    EXPECT_EQ(Document().GetQuestionnaireIndex(), 1);
    EXPECT_EQ(Document().GetTables()->GetNumber(CVarName("MoneyToPay")), 7);
}

// The newest period stands on top, and its record mirrors the subject's own, record 1. Of the
// values 8 and 9 it therefore takes the 9.
TEST_F(DocumentTest, TheHistoryFollowsTheOwnRecordThroughPeriodsAndTreatments) {
    EnterStage();
    EXPECT_EQ(Table(" history"), "X Y | 3 4");
    Modify(DBOperation::ChangeRecord, "subjects", {0, 1}, "Y | 8 | 9");
    EXPECT_EQ(Table(" history"), "X Y | 3 9");
    // A finished stage brings the values entered with it: X becomes 5 in record 1, and the state
    // moves on to 13.
    server.Send(CGESM_PGX_StageDone(0, 12, 0, 0, {{"subjects", "X", 1, CValueReal(5)}}));
    EXPECT_EQ(Document().GetState(), 13);

    BeginPeriod();
    EXPECT_EQ(Table(" history"), "X Y | 5 9 | 3 4");
    // Without clearing, the periods of the earlier treatment stay below the new one; with
    // clearing, one record is left.
    SelectTreatment(false);
    BeginPeriod();
    EXPECT_EQ(Table(" history"), "X Y | 5 9 | 3 4 | 3 4");
    SelectTreatment(true);
    BeginPeriod();
    EXPECT_EQ(Table(" history"), "X Y | 3 4");
}

TEST_F(DocumentTest, TheSessionTableLastsUntilTheServerSendsOne) {
    Modify(DBOperation::ChangeRecord, "session", {0}, "A | 7");
    SelectTreatment();
    BeginPeriod();
    EXPECT_EQ(Table("session"), "A | 7");
    // A session table among the new tables replaces the old one whole: A is gone, not merged with
    // B.
    BeginPeriod("globals: G | 0; subjects: X | 0 | 0; session: B | 1 | 2");
    EXPECT_EQ(Table("session"), "B | 1 | 2");
}

TEST_F(DocumentTest, ChangesReachTheTablesAndTheScreenUntilTheTreatmentEnds) {
    EnterStage();
    // Adding record 2 to a table that does not exist creates it and fills records 0 and 1 with 0.
    Modify(DBOperation::AddRecord, "contracts", {2}, "P | 5");
    // Four record numbers meet three rows of values, so record 0, the fourth, gets none and stays
    // 0. The first three, two of them negative and one past the end, leave their 6 in the last
    // record and add no records.
    Modify(DBOperation::ChangeRecord, "contracts", {-1, 7, -5, 0}, "Q | 6 | 6 | 6");
    EXPECT_EQ(Table("contracts"), "P Q | 0 0 | 0 0 | 5 6");

    Modify(DBOperation::ChangeRecord, "subjects", {1}, "Y | 41");
    EXPECT_THAT(client.Texts(), Contains("41"));
    // From here on the treatment is over: the later 42 no longer reaches the screen, which still
    // shows 41.
    server.Send(CGEXXChangeState(SubjectState::Ready));
    Modify(DBOperation::ChangeRecord, "subjects", {1}, "Y | 42");
    EXPECT_THAT(client.Texts(), Contains("41"));
}

TEST_F(DocumentTest, MessagesForAnotherPeriodOrWithoutATreatmentAreIgnored) {
    const auto sendAll = [&](int period) {
        server.Send(CGEMS_PGX_DBReplace(period, MakeContext("other: A | 1")));
        server.Send(CGEMS_PGX_GoStage(period, 12));
        server.Send(CGESM_PGX_StageDone(period, 12));
        server.Send(CGEMS_PGX_CheckerMessage(period, 12, IdOf<QIVChecker>()));
        server.Send(CGEMS_PGX_StartExtProgram(period, 12, 0, "program", ""));
    };
    // In small letters the type is not recognised and no treatment begins. The messages then carry
    // the matching period, kNoPeriod, so it is the lack of a treatment that stops them.
    server.Send(CGEMSSelectGame("pgx", 1, true, 1));
    sendAll(kNoPeriod);
    SelectTreatment();
    BeginPeriod();
    // Now there is a treatment, but its period is 0, so the number alone makes the client ignore
    // all five.
    sendAll(1);
    EXPECT_EQ(Document().GetState(), SubjectState::NOSTATE);
    EXPECT_EQ(Table("other"), "<no table>");
    EXPECT_THAT(client.world.processes.started, IsEmpty());

    // An empty command line starts nothing. The next one is split at blanks, with the quoted part
    // kept as one argument.
    server.Send(CGEMS_PGX_StartExtProgram(0, 12, 0, "", ""));
    server.Send(CGEMS_PGX_StartExtProgram(0, 12, 0, "program \"a b\"", "folder"));
    EXPECT_THAT(client.world.processes.started,
                ElementsAre(RecordingProcessStarter::Started{{"program", "a b"}, "folder"}));
}

TEST_F(DocumentTest, MessagesThatMakeNoSenseDoNoHarm) {
    // A stage without a treatment and a questionnaire without a form each end in the empty view.
    server.Send(CGEXXChangeState(SubjectState::Stage1));
    server.Send(CGEMSDoQuester());
    EXPECT_THAT(client.frame.views, ElementsAre(Wait, Empty, Empty));

    server.Send(CGEMSSelectGame("PGX", std::numeric_limits<int>::max(), true, 1));
    server.Send(CGEMSParameters(treatment->GetBackground()));
    server.Send(CGEMS_PGX_GoStage(kNoPeriod, 400));
    server.Send(CGEMS_PGX_GoStage(kNoPeriod, 12));
    Modify(DBOperation{7}, "subjects", {std::numeric_limits<int>::max()}, "Y | 1");
    server.Send(CGESM_PGX_StageDone(kNoPeriod, std::numeric_limits<int>::max()));
    // After all this nonsense the client still follows the one sensible message, the move to state
    // 12.
    EXPECT_EQ(client.frame.title, "Mirrel c ***");
    // Which complaints arise is left open: they are taken and not compared.
    client.TakeMessages();
}

// A message of a few hundred bytes names records 1,000,000, 2,000,000 and so on up to 20,000,000. The gaps
// before them may add a million records in all, not a million for each.
TEST_F(DocumentTest, OneMessageCannotGrowATableByTheNumbersThatItNames) {
    EnterStage();
    CLongArray records;
    std::string values = "P";
    for (int step = 1; step <= 20; ++step) {
        records.push_back(step * CMultiVarTable::kMaxRecordGap);
        values += fmt::format(" | {}", step);
    }
    // Starts after the lists are built, so that it measures the message and its effect rather than
    // this preparation.
    const AllocationMeter meter;
    Modify(DBOperation::AddRecord, "big", std::move(records), values);
    // A table grown to every record named would hold 20,000,001 records: more than 300 MB.
    EXPECT_LT(meter.Bytes(), std::size_t{64} << 20);
    const CVarTable& big = *Document().GetTables()->FindTable("big");
    // The first record, number 1,000,000, uses up the whole allowance; the other nineteen are
    // dropped.
    EXPECT_EQ(big.GetRecordCount(), CMultiVarTable::kMaxRecordGap + 1);
    EXPECT_EQ(big.GetCell("P", CMultiVarTable::kMaxRecordGap), CValueReal(1));
}

// Many small messages each name a record a little farther than the last: the gaps that they open add up over
// the session to a million records at most, and records named one after another still arrive.
TEST_F(DocumentTest, ManyMessagesCannotGrowATableByTheNumbersThatTheyName) {
    EnterStage();
    constexpr int kStep = CMultiVarTable::kMaxRecordGap / 10 * 6;
    Modify(DBOperation::AddRecord, "big", {kStep}, "P | 1");
    Modify(DBOperation::AddRecord, "big", {2 * kStep}, "P | 2");
    const CVarTable& big = *Document().GetTables()->FindTable("big");
    // 600,000 records of gap are spent. The second message would need 599,999 more, which passes a
    // million, so its record is dropped and the table stays as it was.
    EXPECT_EQ(big.GetRecordCount(), kStep + 1);
    // The record right behind the last opens no gap and is accepted even though the allowance is
    // partly spent. The one after it, the largest int, is refused; a count of one more than that
    // would overflow.
    Modify(DBOperation::AddRecord, "big", {kStep + 1}, "P | 3");
    Modify(DBOperation::AddRecord, "big", {std::numeric_limits<int>::max()}, "P | 4");
    // Looked up again, so the check does not rely on a reference taken before further messages
    // changed the tables.
    const CVarTable& grown = *Document().GetTables()->FindTable("big");
    EXPECT_EQ(grown.GetRecordCount(), kStep + 2);
    EXPECT_EQ(grown.GetCell("P", kStep), CValueReal(1));
    EXPECT_EQ(grown.GetCell("P", kStep + 1), CValueReal(3));
}

TEST_F(DocumentTest, ACheckerRefusesOrAsksBackAndAnAcceptanceClearsTheEntries) {
    EnterStage();
    client.Type(0, "2");
    client.Press("OK");
    Settle();
    // Copied, because the inbox that holds the event is emptied next.
    const CGESM_PGX_StageDone response = *server.inbox.Last<CGESM_PGX_StageDone>();
    server.inbox.events.clear();
    const auto answer = [&](int id) { server.Send(CGEMS_PGX_CheckerMessage(0, 12, id, &response)); };

    answer(IdOf<QIVChecker>(0));
    // The message fills in <Y|1> from the subject's own record, where Y is 4.
    EXPECT_THAT(client.TakeMessages(), ElementsAre("Not with 4."));
    // After a No nothing goes to the server. After a Yes the same response goes out again, now
    // with the id of the accepted checker, so that the server need not ask a second time.
    client.world.dialogs.answers = {false, true};
    answer(IdOf<QIVChecker>(1));
    EXPECT_THAT(server.inbox.events, IsEmpty());
    answer(IdOf<QIVChecker>(1));
    ASSERT_EQ(server.inbox.events.size(), 1u);
    EXPECT_THAT(server.inbox.Last<CGESM_PGX_StageDone>()->acceptedCheckers, ElementsAre(IdOf<QIVChecker>(1)));

    EXPECT_THAT(client.Texts(), Contains("2"));
    // The id of the button stands for acceptance. It clears the entry, as clearinputafterok asks,
    // but the screen stays locked until the server unlocks it; after the checkers the 2 was still
    // there.
    answer(IdOf<QIVContractButton>());
    EXPECT_THAT(client.Texts(), testing::Not(Contains("2")));
    EXPECT_TRUE(Document().GetScreen()->IsLocked());
    server.Send(CGEMS_PGX_Unlock());
    EXPECT_FALSE(Document().GetScreen()->IsLocked());

    // One answer names no element, the other a stage, which is neither checker nor button. A
    // single message comes of the two.
    answer(kNoElement);
    answer(IdOf<QIVStage>());
    EXPECT_THAT(client.TakeMessages(),
                ElementsAre("Please call the Experimenter.\n\nERROR in OnGEMS_PGX_CheckerMessage"));
}

TEST_F(DocumentTest, ARestartWaitsForAnOpenCheckerMessage) {
    EnterStage();
    // The knock arrives while the dialog is open inside the handling of a message. Restarting
    // there would take the document away from under that handler, so the state must still be
    // Stage1 here and change once the dialog has closed.
    client.world.dialogs.whileOpen = [&] {
        server.network.Knock({kLoopbackAddress}, 7999);
        Settle();
        EXPECT_EQ(Document().GetState(), SubjectState::Stage1);
    };
    server.Send(CGEMS_PGX_CheckerMessage(0, 12, IdOf<QIVChecker>(1)));
    EXPECT_EQ(Document().GetState(), SubjectState::Wait);
}

TEST_F(DocumentTest, TheTreatmentMayEndWhileARefusedEntrysMessageIsOpen) {
    EnterStage();
    // The entry is empty, so OK is refused with a message. While that is open the stage ends and a
    // new treatment brings a new screen. When the dialog returns, the old press must neither send
    // a response nor leave the new screen locked.
    client.world.dialogs.whileOpen = [&] {
        server.Send(CGESM_PGX_StageDone(0, 12));
        EnterStage();
    };
    client.Press("OK");
    Settle();
    EXPECT_EQ(client.TakeMessages().size(), 1u);
    EXPECT_THAT(server.inbox.Names(), ElementsAre("CGESMClientInfo"));
    EXPECT_FALSE(Document().GetScreen()->IsLocked());
}

}  // namespace
}  // namespace murvel::test
