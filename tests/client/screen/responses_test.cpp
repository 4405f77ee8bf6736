// The messages that buttons, active items, contracts and chat lines send.
#include "messaging/events/responses.h"

#include "tests/calc/support/table_notation.h"
#include "tests/client/support/screen_test.h"

namespace murvel::test {
namespace {

using enum ControlKind;
using ResponsesTest = ScreenTest;

// The subject at the screen is the second row with I = 2, so A[I] means A[2]. The contracts have P
// = 5 and P = 3, so sorting by P lists record 1 before record 0.
constexpr char kMarket[] = "globals: G | 0; subjects: X I A[1] A[2] | 0 0 0 0 | 0 2 0 0;"
                           "contracts: P Q K B[1] B[2] B[3] | 5 0 1 11 12 13 | 3 0 3 21 22 23";
const std::string kActive = "checker{ condition = TRUE; }";
const std::string kChoice = R"(!radio: 1="a"; 2="b")";
const std::string kSlider = R"(!slider: 0=""; 10=""; 11)";
const std::string kTwoEntries = InputItem("P", "1") + InputItem("Q", "1");
const std::string kCancel = R"(button "Cancel"{ norecordmadeorselected = TRUE; })";
const Texts kNotAllFields = {"You have not yet  made an entry in ALL fields."};

TEST_F(ResponsesTest, OkSendsItsTimeFirstAndLocksTheButtons) {
    host.period = 3;
    Show(BoxWithOk("standardbox", InputItem("A[I]", "1")), kMarket);
    Fill({"4"});
    view->SetClock(40'000, true);
    Press("OK");
    // The first press has locked the buttons, so this one is neither sent nor logged.
    Press("OK");

    const auto& sent = LastSent<CGESM_PGX_StageDone>();
    EXPECT_EQ(sent.period, 3);
    EXPECT_EQ(sent.state, SubjectState::Stage1);
    EXPECT_EQ(background->FindNode<QIVWindow>(sent.windowID)->name, "B");
    EXPECT_EQ(sent.buttonID, Button("OK").id);
    // The time of the press precedes the entries. It is the clock value set above, written to
    // record 1 like the entry itself.
    EXPECT_EQ(sent.changes, (QIVDBModificationArray{{"subjects", "TimeOKSOK", 1, CValueReal(40'000)},
                                                    {"subjects", "A[2]", 1, CValueReal(4)}}));
    EXPECT_EQ(host.timeLog.size(), 1u);
    EXPECT_FALSE(Get(PushButton).enabled);
    // Locking disables the buttons only; the entry can still be edited.
    EXPECT_TRUE(Get(Entry).enabled);
    view->Unlock();
    EXPECT_TRUE(Get(PushButton).enabled);
}

TEST_F(ResponsesTest, AnItemButtonAnswersForItsItem) {
    Show(BoxWithOk("standardbox", InputItem("X", R"(!button: 7="go")")));
    Press("go");
    const auto& sent = LastSent<CGESM_PGX_StageDone>();
    // No box answers here. The button ID is that of the item, and the time variable is named after
    // X instead of a button caption.
    EXPECT_EQ(sent.windowID, kNoElement);
    EXPECT_EQ(background->FindNode<QIVInfoItem>(sent.buttonID)->variable, "X");
    EXPECT_EQ(sent.changes.at(0), (QIVDBModification{"subjects", "TimeXSOK", 1, CValueReal(99999)}));
    EXPECT_TRUE(view->IsLocked());
}

TEST_F(ResponsesTest, NothingIsSentOnceTheStageIsOver) {
    Show(BoxWithOk("standardbox", InputItem("X", "1")));
    host.state = SubjectState::OutState;
    Press("OK");
    // The press is logged although nothing goes out. Once the view is closed, a press is not even
    // logged, so the count stays at 1.
    EXPECT_EQ(host.timeLog.size(), 1u);

    host.state = SubjectState::Stage1;
    view->Close();
    Press("OK");
    EXPECT_EQ(host.timeLog.size(), 1u);
    EXPECT_EQ(TakeSent(), Texts{});
}

TEST_F(ResponsesTest, ActiveItemsSendTheirOneValueWithoutLocking) {
    Show(BoxWithOk("standardbox", InputItem("A[I]", kChoice, kActive) + InputItem("X", kSlider, kActive) +
                                      InputItem("Idle", R"(!checkbox: 1="")") + InputItem("Unfilled", "1")),
         kMarket);
    // Each click sends at once. The checkbox has no checker and stays silent, the slider sends
    // only its final position when the move ends, and the empty field "Unfilled" blocks none of
    // it.
    Press("a");
    Press("b");
    view->Click(Nth(CheckBox));
    view->Move(Nth(Slider), 3);
    view->Move(Nth(Slider), 4);
    view->EndMove(Nth(Slider));
    // There is one change and no time beside it, unlike the answer of an OK button.
    EXPECT_EQ(LastSent<CGESM_PGX_StageDone>().changes.size(), 1u);
    EXPECT_EQ(TakeSent(), (Texts{"subjects:1 A[2]=1", "subjects:1 A[2]=2", "subjects:1 X=4"}));
    EXPECT_EQ(host.timeLog.back(), "ActiveItemClick X");
    EXPECT_FALSE(view->IsLocked());
}

TEST_F(ResponsesTest, ActiveItemsOfContractBoxesNameOnlyRealRecords) {
    const std::string items = InputItem("Q", kChoice, kActive) + InputItem("P", kSlider, kActive);
    const auto use = [&](const char* keyword) {
        Show(BoxWithOk(keyword, items), kMarket);
        // The last controls are used because an editcontractbox repeats the items for each record;
        // its last controls belong to record 1. The slider is never moved, so it reports its
        // start, 0.
        view->Click(All(RadioButton).back());
        view->EndMove(All(Slider).back());
        return TakeSent();
    };
    EXPECT_EQ(use("editcontractbox"), (Texts{"contracts:1 Q=2", "contracts:1 P=0"}));
    EXPECT_EQ(use("selectcontractbox"), (Texts{"subjects:1 Q=2", "subjects:1 P=0"}));
    // A contract that is still to be made has no record to change, so nothing is sent until OK
    // creates it with the values chosen.
    EXPECT_EQ(use("makecontractbox"), Texts{});
    Press("OK");
    EXPECT_EQ(TakeSent(), Texts{"make Period Q P | 1 2 0"});
}

TEST_F(ResponsesTest, FilledRowsBecomeContracts) {
    Show(BoxWithOk("makecontractbox", "numrecords = I; tablelayout = HORIZONTAL; emptyallowed = TRUE;" +
                                          ShownItem("X", "1") + kTwoEntries),
         kMarket);
    Press("OK");
    EXPECT_EQ(TakeMessages(), Texts{"You have to make an entry."});
    // The second row has P without Q. The focus goes to the gap, entry 3 counting from 0.
    Fill({"", "", "4", ""});
    Press("OK");
    EXPECT_EQ(TakeMessages(), kNotAllFields);
    EXPECT_EQ(observer.focus, Nth(Entry, 3));

    // The rows on screen do not follow the changed count: all four entries remain and the second
    // row is still read. The empty first row yields no contract.
    ChangeOwn("I", "1");
    view->SetClock(12, true);
    Fill({"", "", "4", "6"});
    Press("OK");
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(Describe(LastSent<CGESM_PGX_Contract>().values), "Period P Q TimeOKSBMake | 1 4 6 12");
    EXPECT_EQ(LastSent<CGESM_PGX_Contract>().buttonID, Button("OK").id);
    EXPECT_TRUE(view->IsLocked());
}

TEST_F(ResponsesTest, ContractsWithoutEntries) {
    // A box without entries still makes one contract, holding just the period. With entries that
    // may all stay empty, OK is accepted but makes none.
    Show(BoxWithOk("makecontractbox", ShownItem("X", "1")));
    Press("OK");
    Show(BoxWithOk("makecontractbox", "emptyallowed = TRUE; allemptyallowed = TRUE;" + kTwoEntries));
    Press("OK");
    EXPECT_EQ(TakeSent(), (Texts{"make Period | 1", "make "}));
}

TEST_F(ResponsesTest, ContractsCarryArrayElements) {
    Show(BoxWithOk("makecontractbox",
                   InputItem("B[I]", "1") + InputItem("New[I]", "1") + InputItem("New[3]", "1")),
         kMarket);
    Fill({"7", "8", "9"});
    Press("OK");
    EXPECT_EQ(TakeSent(), Texts{"make Period B[1] B[2] B[3] New[2] New[3] | 1 0 7 0 8 9"});
    EXPECT_EQ(observer.focus, Nth(Entry));
}

// The words are those of the client's language, whichever application is in scope.
TEST_F(ResponsesTest, EveryRefusalIsWordedInTheLanguageOfTheClient) {
    // The client gets an application of its own, set to German, to show that the messages follow
    // host.app and not another application that is in scope.
    ScriptedWorld clientWorld;
    QIVApp client(clientWorld.Outside());
    client.SetLanguage(kGerman);
    host.app = &client;
    const auto refusal = [&](const Texts& entries) {
        Fill(entries);
        Press("OK");
        const Texts messages = TakeMessages();
        // Anything but exactly one message gives an empty text, which fails the match that
        // follows.
        return messages.size() == 1 ? messages.front() : "";
    };
    using testing::HasSubstr;

    Show(BoxWithOk("makecontractbox", "numrecords = I; tablelayout = HORIZONTAL; emptyallowed = TRUE;" +
                                          ShownItem("X", "1") + kTwoEntries),
         kMarket);
    EXPECT_THAT(refusal({}), HasSubstr("eine Eingabe machen"));
    EXPECT_THAT(refusal({"", "", "4", ""}), HasSubstr("jeweils ALLE Felder"));

    Show(BoxWithOk("selectcontractbox",
                   R"(sortfields = "P";)" + ShownItem("P", "1") + InputItem("Q", "1", "max = P;")),
         kMarket);
    EXPECT_THAT(refusal({"4"}), HasSubstr("eine Zeile markieren"));
    view->SelectRow(Nth(Table), 0);
    EXPECT_THAT(refusal({"4"}), HasSubstr("in das markierte Feld h"));

    Show(BoxWithOk("standardbox", InputItem("P", "1")), kMarket);
    EXPECT_THAT(refusal({""}), HasSubstr("noch das markierte Feld"));
}

TEST_F(ResponsesTest, SelectingChecksTheEntriesAgainstTheSelectedRecord) {
    Show(BoxWithOk("selectcontractbox",
                   R"(sortfields = "P";)" + ShownItem("P", "1") + InputItem("Q", "1", "max = P;")),
         kMarket);
    // The entry is filled in, but without a selected line there is no P to compare it with, so the
    // missing line is reported.
    Fill({"4"});
    Press("OK");
    EXPECT_EQ(TakeMessages(), Texts{"You have to select a line."});
    // Row 0 is the contract with P = 3, so 4 is over the limit; the next row has P = 5 and accepts
    // it.
    view->SelectRow(Nth(Table), 0);
    Press("OK");
    EXPECT_EQ(TakeMessages(), Texts{"In the marked field the highest possible entry is 3."});
    // The check reads P from the selected contract, whose scope must be gone again after a
    // refusal.
    EXPECT_EQ(DescribeScopes(*host.tables), "globals:0 subjects:1");

    view->SelectRow(Nth(Table), 1);
    Press("OK");
    EXPECT_EQ(Describe(LastSent<CGESM_PGX_Contract>().values), "Q TimeOKSBSelect | 4 99999");
    // The answer names record 0, the place in the table, although the line selected was row 1 of
    // the sorted list.
    EXPECT_EQ(TakeSent(), Texts{"select 0 Q | 4"});
}

TEST_F(ResponsesTest, SelectingLeavesTheOtherElementsOfAnArrayAlone) {
    const auto select = [&](const std::string& items, const Texts& typed) {
        Show(BoxWithOk("selectcontractbox", items), kMarket);
        view->SelectRow(Nth(Table), 1);
        Fill(typed);
        Press("OK");
        return TakeSent();
    };
    // K is 3 in the selected contract, so only B[3] is sent. With B[1] and B[3] entered, the
    // elements from 1 to 3 go out together, and B[2] keeps the 22 it has in the record.
    EXPECT_EQ(select(InputItem("B[K]", "1"), {"7"}), Texts{"select 1 B[3] | 7"});
    EXPECT_EQ(select(InputItem("B[3]", "1") + InputItem("B[1]", "1"), {"7", "8"}),
              Texts{"select 1 B[1] B[2] B[3] | 8 22 7"});
}

TEST_F(ResponsesTest, CancellingReadsNoEntry) {
    for (const auto& [keyword, sent] :
         {std::pair{"makecontractbox", "no make"}, std::pair{"selectcontractbox", "no select"}}) {
        // All entries are empty and no line is selected, yet no refusal follows, because this
        // button declines the contract. The negative clock value is passed on unchanged.
        Show(BoxWithOk(keyword, kTwoEntries + kCancel), kMarket);
        view->SetClock(-3, true);
        Press("Cancel");
        EXPECT_EQ(LastSent<CGESM_PGX_Contract>().userTime, -3);
        EXPECT_EQ(TakeSent(), Texts{sent});
        EXPECT_TRUE(view->IsLocked());
    }
}

TEST_F(ResponsesTest, ListedRecordsAreSentWhollyOrNotAtAll) {
    Show(BoxWithOk("editcontractbox", R"(emptyallowed = TRUE; sortfields = "P";)" + ShownItem("P", "1") +
                                          InputItem("Q", "1") + InputItem("B[K]", "1")),
         kMarket);
    EXPECT_EQ(TextsOf(Label), (Texts{"3", "5"}));
    // The first two entries belong to the first listed contract, the one with P = 3. Half a record
    // is refused; when it is complete it is sent alone, and the untouched record with P = 5 is
    // skipped.
    Fill({"1", ""});
    Press("OK");
    EXPECT_EQ(TakeMessages(), kNotAllFields);
    Fill({"1", "2"});
    Press("OK");
    EXPECT_EQ(TakeSent(), Texts{"contracts:1 Q=1, contracts:1 B[3]=2"});
}

TEST_F(ResponsesTest, ChatLinesGoOutEvenWhileLocked) {
    ShowTreatment(R"(background{ numpracticeperiods = 2; } stage "S"{ screen action{
                     chatterbox "C"{ inputvariable = W[I]; outputtext = ""; })" +
                      BoxWithOk("standardbox", "") + "} }",
                  kMarket);
    // OK locks the buttons first, and the chat line must still go out.
    Press("OK");
    view->Type(Nth(ChatEntry), "hello");
    view->PressEnter(Nth(ChatEntry));
    // Two practice periods shift the count, so period 1 is reported as 1 - 2 = -1.
    EXPECT_EQ(Describe(LastSent<CGESM_PGX_Chat>().values), "Period W[2] TimeSChatMessage | -1 'hello' 99999");
    EXPECT_EQ(Get(ChatEntry).text, "");
    EXPECT_EQ(host.timeLog.back(), "Chat message ");
}

TEST_F(ResponsesTest, EntriesAreClearedOnAcceptance) {
    const std::string clears = "clearinputafterok = TRUE;";
    const std::string items =
        InputItem("Q", "1", "showdefault = TRUE; defaultvalue = 2;") + InputItem("X", kChoice);
    for (const auto& [keyword, after] : {std::pair{"standardbox", ""}, std::pair{"makecontractbox", "2"},
                                         std::pair{"selectcontractbox", ""}}) {
        SCOPED_TRACE(keyword);
        Show(BoxWithOk(keyword, items + R"(button "Keep"{})", clears), kMarket);
        Fill({"7"});
        Press("b");
        // Only a button with clearinputafterok clears the entries. "Keep" lacks it, so the 7 must
        // survive this call.
        view->ResetEntriesAfter(Button("Keep"));
        for (const ControlId list : All(Table)) {
            view->SelectRow(list, 0);
        }
        Press("OK");
        // Pressing OK alone clears nothing; the entries go only when the answer has been accepted,
        // which ResetEntriesAfter stands for.
        EXPECT_EQ(Get(Entry).text, "7");

        // The table now holds 1 for X, and the radio buttons must still end up unselected. Only
        // the makecontractbox returns to its proposal, 2.
        ChangeOwn("X", "1");
        view->ResetEntriesAfter(Button("OK"));
        view->Unlock();
        EXPECT_EQ(Get(Entry).text, after);
        EXPECT_EQ(ValuesOf(RadioButton), (std::vector{0, 0}));
    }
    // The last box shown is the selectcontractbox, where clearing also drops the selected row.
    EXPECT_EQ(Get(Table).list.selectedRow, kNoRow);
}

}  // namespace
}  // namespace murvel::test
