// What the server answers to each kind of response, in which order, and what it does to the tables.

#include "messaging/events/session_events.h"
#include "tests/server/run/run_test.h"

namespace murvel::test {
namespace {

// Each test gets a fresh fixture and with it a newly started market of three subjects with empty
// inboxes. Subjects are counted from 0 here but from 1 in the tables, so subjects[1] appears there
// as seller 2.
class Market : public RunTest {
protected:
    Market() { StartMarket(); }

    // The line TakeTranscript writes for a checker message that names this node. Checkers go by
    // the text of their condition, and " nested" is added where the message carries a response.
    std::string Verdict(std::string_view node) const { return fmt::format("Checker {}", IdOf(node)); }
    // The item "Bid" comes before the button of that name.
    int BidButton() const { return IdOf("Bid != 13") - 1; }
    // A press of the bid button by subject 0. The second argument lists the ids of checkers whose
    // question the subject has already answered with yes.
    CGESM_PGX_StageDone Bid(double amount, CLongArray confirmed = {}) {
        auto response = From<CGESM_PGX_StageDone>(
            0, kNoElement, BidButton(), QIVDBModificationArray{{"subjects", "Bid", 0, CValueReal(amount)}});
        response.acceptedCheckers = std::move(confirmed);
        return response;
    }

    // Puts all prices into one message, one record each, so that they are judged as one offer.
    void OfferAt(int subject, const std::vector<double>& prices) {
        CVarTable records;
        for (const double price : prices) {
            records.SetValue("Price", records.AddRecord(), CValueReal(price));
        }
        Offer(subject, "Offers", "Offer", records);
    }

    // Each record becomes an object with its own scope. A record listed twice makes two objects,
    // and unlock says whether the client wants an Unlock in reply.
    CGESM_PGX_PlotInput Touch(int inputID, const std::vector<int>& records, bool unlock = true) {
        QIVObArray<QIVPlotObjectInput> objects;
        for (const int record : records) {
            objects.AddNew(inputID, ScopeList{{"globals", 0}, {"subjects", 0}, {"contracts", record}});
        }
        return From<CGESM_PGX_PlotInput>(0, QIVDBModificationArray(), std::move(objects), unlock);
    }

    // Clears the inboxes first, so the transcript holds only what this response brought about. It
    // always travels over subject 0's connection, whatever subject the event itself names.
    Lines AnswerTo(const CGameEvent& response) {
        ClearInboxes();
        Send(0, response);
        return TakeTranscript(subjects[0]);
    }

    // The stored form of all tables, so that one comparison shows a change in any of them.
    std::string Tables() {
        return StoreToBytes([&](CVersionArchive& archive) { session->Database().SerializeTables(archive); });
    }
};

TEST_F(Market, AButtonThatEndsTheStageIsEchoedAcceptedConfirmedAndUnlocked) {
    EXPECT_THAT(AnswerTo(Bid(4)), ElementsAre("StageDone echo", "Modify subjects+globals",
                                              fmt::format("Checker {}", BidButton()), "StageDone", "Unlock"));
    // The press also changes globals, which concerns everybody, so the others receive the
    // modification but none of the replies to the sender.
    EXPECT_THAT(TakeTranscript(subjects[1]), ElementsAre("Modify subjects+globals"));
    EXPECT_EQ(subjects[1].Number("globals", "Presses", 0), 1);
    EXPECT_THAT(States(), ElementsAre(After(0), In(0), In(0)));
}

TEST_F(Market, ChangesToOnesOwnRecordGoToNobodyElse) {
    Press(1, "Note", {{"Bid", 7}});
    EXPECT_THAT(TakeTranscript(subjects[1]), ElementsAre("Modify subjects", Verdict("Note"), "Unlock"));
    Press(2, "Note", {{"Bid", 8}});
    // Taken after both presses, so it shows that neither of them reached subject 0.
    EXPECT_THAT(TakeTranscript(subjects[0]), IsEmpty());
    EXPECT_THAT(TakeTranscript(subjects[1]), IsEmpty());
    EXPECT_THAT(States(), Each(In(0)));
    EXPECT_EQ(session->Tables().GetText("subjects").GetCellByName("Bid", 1), "7");
}

TEST_F(Market, CheckersRemarkAskAndRefuse) {
    const int question = IdOf("Bid < 10");
    const int refusal = IdOf("Bid < 100");
    // 13 trips two checkers: the first only remarks and lets the judging go on, the second asks
    // and stops it.
    EXPECT_THAT(AnswerTo(Bid(13)),
                ElementsAre(Verdict("Bid != 13"), Verdict("Bid < 10") + " nested", "Unlock"));
    // With the question confirmed, 200 passes "Bid < 10" and meets the next limit. "Bid != 13"
    // stays silent, as 200 satisfies it.
    EXPECT_THAT(AnswerTo(Bid(200, {question})), ElementsAre(Verdict("Bid < 100"), "Unlock"));
    // A refusal that offers no choice cannot be confirmed away.
    EXPECT_THAT(AnswerTo(Bid(200, {question, refusal})), ElementsAre(Verdict("Bid < 100"), "Unlock"));
    // None of the three refused bids has left a trace, neither in the bid itself nor in what the
    // button's program counts.
    EXPECT_EQ(Number("subjects", "Bid"), 0);
    EXPECT_EQ(Number("globals", "Presses"), 0);

    // Confirming the question lets 13 through, though the remark is made again.
    EXPECT_THAT(AnswerTo(Bid(13, {question})), testing::IsSupersetOf({Verdict("Bid != 13"), {"StageDone"}}));
    EXPECT_EQ(Number("subjects", "Bid"), 13);
}

TEST_F(Market, AnActiveItemAnswersForItsOwnRecord) {
    OfferAt(1, {30, 5});
    const auto mark = [&](int record) {
        return AnswerTo(
            From<CGESM_PGX_StageDone>(0, IdOf("Marks"), IdOf("Mark"),
                                      QIVDBModificationArray{{"contracts", "Mark", record, CValueReal(2)}}));
    };
    // The mark is 2 in both cases: 2 * 30 = 60 breaks the limit of 50, while 2 * 5 = 10 keeps it.
    // Each checker thus reads the price from the record being marked.
    EXPECT_THAT(mark(0), ElementsAre(Verdict("Mark * Price < 50"), "Unlock"));
    EXPECT_THAT(mark(1), ElementsAre("Modify contracts", Verdict("Mark"), "Unlock"));
    EXPECT_THAT(Column("contracts", "Mark"), ElementsAre(0, 2));
    EXPECT_THAT(Column("contracts", "Touched"), ElementsAre(0, 1));

    // There are records 0 and 1, so 2 is the next free number, and the response adds a record.
    mark(2);
    EXPECT_THAT(Column("contracts", "Touched"), ElementsAre(0, 1, 1));
}

TEST_F(Market, OffersAreAddedAllOrNone) {
    OfferAt(1, {3, -1});
    // The 3 would pass alone, but the -1 next to it sinks the whole offer.
    EXPECT_THAT(TakeTranscript(subjects[1]), ElementsAre("Contract", Verdict("Price > 0"), "Unlock"));
    OfferAt(1, {3, 4});
    EXPECT_THAT(TakeTranscript(subjects[1]),
                ElementsAre("Contract", Verdict("Offer"), "Modify contracts", "Checker -1", "Unlock"));
    // This button stands in no box, and its records aren't held to the "Price > 0" of "Offer".
    Send(2, From<CGESM_PGX_Contract>(2, kNoElement, IdOf("New point"), ContractAction::Make,
                                     Record({{"Price", CValueReal(-5)}})));

    // Three records in all: two from the accepted offer and one from the new point. Nothing
    // remains of the refused pair.
    EXPECT_THAT(Column("contracts", "Seller"), ElementsAre(2, 2, 0));
    EXPECT_EQ(subjects[0].Number("contracts", "Price", 2), -5);
    EXPECT_THAT(States(), Each(In(0)));
    // No table named "__" may be left in the database once the offers have been dealt with.
    EXPECT_EQ(session->Database().FindTable("__"), nullptr);
}

TEST_F(Market, OnlyTheFirstOfTwoBuyersGetsAnOffer) {
    OfferAt(1, {3, 4});
    ClearInboxes();
    // Subject 1 made this offer itself, so the checker turns it down and the offer stays open for
    // the others.
    Select(1, "Open offers", "Buy", 1);
    EXPECT_THAT(TakeTranscript(subjects[1]),
                ElementsAre("Contract", Verdict("Seller != :Subject") + " nested", "Unlock"));
    Select(0, "Open offers", "Buy", 1, Record({{"Mark", CValueReal(1)}}));
    EXPECT_THAT(TakeTranscript(subjects[0]),
                ElementsAre("Contract", Verdict("Buy"), "Modify contracts+subjects", "Unlock"));
    // The purchase was also sent to the other subjects, and that message would otherwise head
    // subject 2's transcript.
    ClearInboxes();
    // The offer is gone by now. The late buyer gets no checker message, only the echo and the
    // Unlock, and its Mark of 2 isn't written.
    Select(2, "Open offers", "Buy", 1, Record({{"Mark", CValueReal(2)}}));
    EXPECT_THAT(TakeTranscript(subjects[2]), ElementsAre("Contract", "Unlock"));

    EXPECT_THAT(Column("contracts", "Buyer"), ElementsAre(0, 1));
    EXPECT_THAT(Column("contracts", "Mark"), ElementsAre(0, 1));
    // Record 1 cost 4, which is charged to the buyer once.
    EXPECT_THAT(Column("subjects", "Spent"), ElementsAre(4, 0, 0));
}

TEST_F(Market, ACancelSetsBothTimeVariablesAndTravelsWithTheNextChange) {
    const auto cancel = [&](std::string_view button) {
        // The 17 is the time sent along with the cancel; it must turn up in both variables, of
        // which one bears the button's caption.
        return AnswerTo(
            From<CGESM_PGX_Contract>(0, 17, IdOf("Open offers"), IdOf(button), ContractAction::NoSelect));
    };
    EXPECT_THAT(cancel("Not now"), ElementsAre("Contract", "Unlock"));
    EXPECT_EQ(Number("subjects", "TimeMarketCancel"), 17);
    EXPECT_EQ(Number("subjects", "TimeNotNowMarketCancel"), 17);
    OfferAt(1, {3});
    // The cancel itself sent no modification. Its change to subjects waited and now arrives
    // together with the new contract.
    EXPECT_THAT(TakeTranscript(subjects[0]), ElementsAre("Modify subjects+contracts"));

    EXPECT_THAT(cancel("Give up"), ElementsAre("Contract", "StageDone", "Unlock"));
}

TEST_F(Market, ChatLinesAreNeverUnlocked) {
    const auto say = [&](const std::string& words) {
        return AnswerTo(From<CGESM_PGX_Chat>(0, IdOf("Chat"), Record({{"Words", CValueString(words)}})));
    };
    // Even a refused line brings no Unlock, and it adds no record, as the single sender below
    // shows.
    EXPECT_THAT(say(""), ElementsAre("Chat", Verdict("len(Words) > 0")));
    EXPECT_THAT(say("Hello"), ElementsAre("Chat", "Modify chat", "Checker -1"));
    EXPECT_THAT(Column("chat", "Sender"), ElementsAre(1));
    EXPECT_EQ(subjects[2].view.tables.FindTable("chat")->GetCell("Words", 0), CValueString("Hello"));
}

TEST_F(Market, PlotObjectsAreJudgedTogetherAndUnlockedOnRequest) {
    OfferAt(1, {3, 4, 60});
    const int touch = IdOf("Touch");
    // The price of 60 in record 2 fails, so record 0 isn't touched either. No Unlock follows
    // because none was asked for.
    EXPECT_THAT(AnswerTo(Touch(touch, {0, 2}, false)),
                ElementsAre("PlotInput", Verdict("Price < 50") + " nested"));
    EXPECT_THAT(AnswerTo(Touch(touch, {1, 0, 1})),
                ElementsAre("PlotInput", "Checker -1", "Modify contracts", "Unlock"));
    // Only the second message counted: it named record 1 twice and record 0 once.
    EXPECT_THAT(Column("contracts", "Touched"), ElementsAre(1, 2, 0));
    EXPECT_THAT(AnswerTo(Touch(IdOf("Touch and go"), {2})),
                ElementsAre("PlotInput", "Checker -1", "StageDone", "Unlock"));
}

TEST_F(Market, AResponseThatIsStaleOrNamesWhatIsNotThereChangesNothing) {
    OfferAt(1, {3});
    const auto press = [&](int button, const QIVDBModification& change) {
        return From<CGESM_PGX_StageDone>(0, kNoElement, button, QIVDBModificationArray{change});
    };
    const auto contract = [&](int box, int button, ContractAction action, CVarTable values,
                              CLongArray ids = {}) {
        return From<CGESM_PGX_Contract>(0, box, button, action, std::move(values), std::move(ids));
    };
    const int note = IdOf("Note");
    const CValueReal one(1);
    const CVarTable price = Record({{"Price", one}});
    // Claims a million records without holding a single variable.
    CVarTable hollow;
    hollow.SetRecordCount(1'000'000);
    // Some responses are dropped before they are echoed and get the Unlock alone; a contract that
    // fails later gets its echo first. In both cases the client can go on working.
    const Lines unlock = {"Unlock"};
    const Lines contractEcho = {"Contract", "Unlock"};

    int number = 0;
    // Taken once, after the offer, so all the cases below are measured against the same tables.
    const std::string before = Tables();
    const auto expectIgnored = [&](const CGameEvent& response, const Lines& answer) {
        // Shows in a failure message which of the cases it was, counted from 1.
        SCOPED_TRACE(++number);
        EXPECT_EQ(AnswerTo(response), answer);
        EXPECT_TRUE(Tables() == before);
        EXPECT_THAT(States(), Each(In(0)));
    };
    // The first names subject 1 on subject 0's connection, the second a stage that subject 0 isn't
    // in.
    expectIgnored(CGESM_PGX_StageDone(1, In(0)), unlock);
    expectIgnored(CGESM_PGX_StageDone(0, In(1)), unlock);
    expectIgnored(press(9999, {"subjects", "Bid", 0, one}), unlock);
    expectIgnored(press(IdOf("Chat"), {"subjects", "Bid", 0, one}), unlock);
    // Only record 0 exists. Record 1 could be added as the next one, but 2 would leave a gap.
    expectIgnored(press(note, {"contracts", "Fresh", 2, one}), unlock);
    expectIgnored(press(note, {"contracts", "Fresh", -1, one}), unlock);
    expectIgnored(press(note, {"nowhere", "Fresh", 0, one}), unlock);
    expectIgnored(press(note, {"subjects", "Bid", 0, CValueString("text")}), unlock);
    expectIgnored(press(note, {"subjects", "forged\r\nrow", 0, one}), unlock);

    const int offers = IdOf("Offers");
    const int list = IdOf("Open offers");
    expectIgnored(contract(offers, IdOf("Offer"), ContractAction{4}, price), unlock);
    // From here on the parts exist but don't belong together: a button with another box, an item
    // in place of a button, or a button without its box.
    expectIgnored(contract(list, IdOf("Offer"), ContractAction::Make, price), contractEcho);
    expectIgnored(contract(offers, IdOf("Price"), ContractAction::Make, price), contractEcho);
    expectIgnored(contract(kNoElement, IdOf("Offer"), ContractAction::Make, price), contractEcho);
    expectIgnored(contract(kNoElement, IdOf("New point"), ContractAction::Make, hollow), contractEcho);
    expectIgnored(contract(list, IdOf("Buy"), ContractAction::Select, price), contractEcho);
    // A selection must name a record that is there; the only offer has number 0.
    expectIgnored(contract(list, IdOf("Buy"), ContractAction::Select, price, {1}), contractEcho);
    expectIgnored(contract(offers, IdOf("Buy"), ContractAction::Select, price, {0}), contractEcho);
    expectIgnored(contract(offers, list, ContractAction::NoMake, {}), contractEcho);

    // Record 0 exists and record 1 doesn't, and one missing object is enough to drop them all.
    expectIgnored(Touch(IdOf("Touch"), {0, 1}), {"PlotInput", "Unlock"});
    expectIgnored(Touch(note, {0}, false), {"PlotInput"});
    expectIgnored(From<CGESM_PGX_Chat>(0, offers, price), {"Chat"});
    // The subject is still in the stage, but the line claims to come from after it, so there isn't
    // even an echo.
    expectIgnored(CGESM_PGX_Chat(0, After(0), IdOf("Chat"), price), {});
}

TEST_F(Market, SlideShowReportsBecomeLogRecords) {
    const int show = IdOf("Show");
    const int slide = IdOf("First");
    // Slides are counted from 0 in the report and from 1 in the text, so 2 becomes "(3)", and
    // slide -1 stands for the end of the show. An id that is unknown or of another kind leaves its
    // name blank.
    const std::pair<CGESM_Logging, std::string> cases[] = {
        {{1, 3001, {show}}, "Graphics resource not available; Slide show: Show."},
        {{1, 3002, {}}, "Vsync not supported; Slide show: ."},
        {{1, 3011, {show, slide, 2, 40}}, "Delayed slide; Slide show: Show; Slide: First (3); Delay: 40."},
        {{1, 3012, {show, -1, 4}}, "Slide skipped; Slide show: Show; Slide: end of slide show (5)."},
        {{1, 3013, {9999, slide, 0}}, "Slide not presented; Slide show: ; Slide: First (1)."},
        {{1, 3012, {IdOf("Chat"), show, 0}}, "Slide skipped; Slide show: ; Slide:  (1)."},
        {{1, 3005, {7, 8}}, ""}};
    int record = 0;
    for (const auto& [report, text] : cases) {
        Send(2, report);
        EXPECT_EQ(session->Database().FindTable("logfile")->GetCell("ErrorMessage", record++),
                  CValueString(text));
    }
    EXPECT_THAT(Column("logfile", "Period"), Each(2));
    EXPECT_THAT(Column("logfile", "Subject"), Each(3));
    // A code without a text of its own is still logged, with its parameters.
    EXPECT_EQ(Number("logfile", "ErrorCode", 6), 3005);
    EXPECT_EQ(Number("logfile", "ErrorParam2", 6), 8);
    EXPECT_THAT(TakeTranscript(subjects[2]), IsEmpty());
}

TEST_F(Market, ProgramsSendSubjectsOutOfTheStage) {
    Press(1, "Send others on");
    EXPECT_THAT(States(), ElementsAre(After(0), In(0), After(0)));
    // The variable is set back once it has worked; left at 1, it would apply again to the next
    // stage.
    EXPECT_THAT(Column("subjects", "LeaveStage"), Each(0));
    EXPECT_EQ(TakeTranscript(subjects[0]).front(), "GoStage 13");

    // "AuctionStop" stays set, but the next stage is no auction.
    Press(1, "Close");
    Press(0, "OK");
    EXPECT_THAT(States(), ElementsAre(After(1), In(1), After(0)));
}

}  // namespace
}  // namespace murvel::test
