// Which boxes a screen has, in what order, and what they show at first.
#include "client/screen/custom_box.h"
#include "foundation/text/standard_names.h"
#include "messaging/events/session_events.h"
#include "tests/calc/support/table_notation.h"
#include "tests/client/support/screen_test.h"
#include "tests/foundation/allocation_meter.h"

namespace murvel::test {
namespace {

using enum ControlKind;
using ConstructionTest = ScreenTest;

// The text serves as both the box's name and its label. Doubled braces are how fmt writes single
// ones.
std::string TextBox(const std::string& text, const std::string& options = {}) {
    return fmt::format(R"(standardbox "{0}"{{ {1} item{{ label = "{0}"; }} }})", text, options);
}

TEST_F(ConstructionTest, StateChoosesTheScreenAndTheBackgroundComesFirst) {
    // The stage's waiting screen sets usesbg to FALSE, so the background's "unused" box must not
    // show up there.
    const std::string treatment = fmt::format(
        R"(background{{ firstBoxesOnTop = TRUE; screen action{{ {} }} screen wait{{ {} }} }}
           stage "S"{{ screen action{{ {} }} screen wait{{ usesbg = FALSE; {} }} }})",
        TextBox("top", "top = 0p; height = 50p; cuttop = TRUE;"), TextBox("unused"),
        BoxWithOk("standardbox", InputItem("X", "1")), TextBox("waiting"));
    ShowTreatment(treatment);
    EXPECT_EQ(view->TitleMark(), "***");
    // Four strips, 5 thick, run round the screen of 400 by 300. What remains starts at 5, so the
    // background's box of height 50 ends at 55, and cuttop leaves the stage's box the part from 55
    // down. Each frame lies 2 inside its box, which gives 53 and 57.
    EXPECT_EQ(RectsOf(AlertBar),
              (std::vector<Rect>{{0, 0, 400, 5}, {0, 295, 400, 300}, {0, 0, 5, 300}, {395, 0, 400, 300}}));
    EXPECT_EQ(RectsOf(Frame), (std::vector<Rect>{{7, 7, 393, 53}, {7, 57, 393, 293}}));

    host.state = DoneStateOf(0);
    ShowTreatment(treatment);
    EXPECT_EQ(view->TitleMark(), "-");
    EXPECT_EQ(TextsOf(RichLabel), Texts{"waiting"});
    EXPECT_EQ(All(AlertBar).size(), 0u);

    // The treatment has a single stage, so this state finds no screen and the view stays empty.
    host.state = ActiveStateOf(5);
    ShowTreatment(treatment);
    EXPECT_EQ(view->Controls().size(), 0u);
}

TEST_F(ConstructionTest, LaterBoxesLieOnTopAndContainersBelow) {
    const std::string plain = "hasframe = FALSE;";
    Show(TextBox("A", plain) + R"(containerbox "C"{)" + TextBox("c1", plain) + TextBox("c2", plain) + "}" +
         TextBox("D", plain));
    // Controls are listed from the top down, so the box written last comes first. The other boxes
    // have no frames, so the frame at the very end is the container's, below even A, which was
    // written before it.
    EXPECT_EQ(TextsOf(RichLabel), (Texts{"D", "c2", "c1", "A"}));
    EXPECT_EQ(view->Controls().back().kind, Frame);
}

TEST_F(ConstructionTest, NestedConditionsMustAllHoldEvenWithComments) {
    // The line break ends the comment inside the condition, and the semicolon after it still
    // belongs to the condition. Joining the conditions carelessly as text could lose the inner one
    // to that comment, or let Y == 2 hold on its own, which the first check below rules out.
    Show(R"(containerbox "C"{ displaycondition = X == 1 // the outer one
            ;)" +
         TextBox("inner", "displaycondition = Y == 1 | Y == 2;") + "}");
    // The reference is kept across the changes, so it relies on the view updating its controls in
    // place.
    const Control& inner = Get(RichLabel);
    ChangeOwn("Y", "2");
    EXPECT_FALSE(inner.visible);
    ChangeOwn("X", "1");
    EXPECT_TRUE(inner.visible);
    ChangeOwn("Y", "0");
    EXPECT_FALSE(inner.visible);
}

TEST_F(ConstructionTest, OkIsRedWhenAnyBoxHasEntries) {
    Show(BoxWithOk("standardbox", ShownItem("X", "1")));
    EXPECT_EQ(Get(PushButton).backColor, kPlainButtonColor);
    // The entry and the OK button are in different boxes, so the colour depends on the screen as a
    // whole. 197121 is 1 + 2 * 256 + 3 * 65536, with red in the lowest byte, and a button with a
    // colour of its own keeps it.
    Show(R"(standardbox "E"{)" + InputItem("X", "1") + "}" +
         BoxWithOk("standardbox", R"(button "Own"{ specialbuttoncolor = TRUE; buttoncolor = 197121; })"));
    EXPECT_EQ(Get(Captioned("OK")).backColor, kButtonColor);
    EXPECT_EQ(Get(Captioned("Own")).backColor, (Color{1, 2, 3}));
}

TEST_F(ConstructionTest, HeaderCountsPracticeAndPaidPeriodsApart) {
    // The host counts periods from 0. With two practice periods, 1 is the second of them and shows
    // "P2 of 2", while 2 is the first paid one and shows "1 of 5", without the prefix.
    for (const auto& [period, expected] :
         {std::pair{1, Texts{"P2", "of", "2"}}, std::pair{2, Texts{"1", "of", "5"}}}) {
        host.period = period;
        ShowTreatment(R"(background{ numpracticeperiods = 2; numactualperiods = 5;
            screen action{ headerbox "H"{ showtime = FALSE; practiceperiodprefix = "P"; } } } stage "S"{})");
        EXPECT_EQ(TextsOf(Label), expected);
    }
}

TEST_F(ConstructionTest, HistoryShowsPastPeriodsInGrey) {
    const auto showHistory = [&](const std::string& options) {
        // This first view is built before there is any history, so it has no rows. The view is
        // then made again to pick up the added table and the new G, and X + G gives 11, 12 and 13.
        Show(R"(historybox "H"{)" + options + ShownItem("X + G", "1", R"(label = "Sum";)") + "}");
        EXPECT_EQ(RowsOf(Table), Texts{});
        host.tables->AddTable(strHistory, MakeTable("X | 1 | 2 | 3"));
        host.tables->FindTable("globals")->SetValue("G", 0, CValueReal(10));
        view = CPGXView::Create(host, background, setup);
    };
    // Counted from 0, this is the third period, so the third record is the current one and the two
    // before it are past.
    host.period = 2;
    showHistory("");
    EXPECT_EQ(Get(Table).list.titles, Texts{"Sum"});
    EXPECT_EQ(RowsOf(Table), (Texts{"11", "12", "13"}));
    EXPECT_EQ(Get(Table).list.rows[1].textColor, kPastRowColor);
    EXPECT_EQ(Get(Table).list.rows[2].textColor, kTextColor);
    EXPECT_EQ(Get(Table).list.topRow, 1);
    EXPECT_EQ(DescribeScopes(*host.tables), "globals:0 subjects:1");

    showHistory("showcurrentperiod = FALSE;");
    EXPECT_EQ(RowsOf(Table), (Texts{"11", "12"}));
}

// A history of the server's of a few bytes may hold ten million records without variables: their rows are
// alike, and are made once, as a list over alike records makes them.
TEST_F(ConstructionTest, HistoryOfManyAlikeRecordsCostsWhatTwoRowsDo) {
    constexpr int kRecords = 10'000'000;
    host.period = 2;
    for (const char* options : {"", "showcurrentperiod = FALSE;"}) {
        SCOPED_TRACE(options);
        Show(R"(historybox "H"{)" + std::string(options) + ShownItem("G + 1", "1", R"(label = "Sum";)") + "}",
             "globals: G | 10; subjects: X | 0 | 0");
        // The records have no variables, so each row can only show G + 1, which is 11.
        host.tables->CreateTable(strHistory).SetRecordCount(kRecords);
        const AllocationMeter meter;
        view = CPGXView::Create(host, background, setup);
        // The limit is a hundredth of the number of records, so even one block for each row would
        // break it.
        EXPECT_LT(meter.Blocks(), 100'000U);
        const ListRows& rows = Get(Table).list.rows;
        const bool current = *options == '\0';
        ASSERT_EQ(rows.size(), current ? kRecords : kRecords - 1);
        EXPECT_EQ(rows[0].cells, Texts{"11"});
        // This is the last past row in both rounds: the one before the current row, or the final
        // row when the current period is left out.
        EXPECT_EQ(rows[kRecords - 2].textColor, kPastRowColor);
        if (current) {
            EXPECT_EQ(rows[kRecords - 1].cells, Texts{"11"});
            EXPECT_EQ(rows[kRecords - 1].textColor, kTextColor);
        }
    }
}

TEST_F(ConstructionTest, OneMessageBoxAndOneClockServe) {
    Show(
        R"(messagebox "A"{} messagebox "B"{} headerbox "H1"{ timestr = "one"; } headerbox "H2"{ timestr = "two"; })");
    EXPECT_EQ(TakeMessages(), Texts{"DevNote: There is only one message zone per screen allowed."});
    // The text has to appear as it stands, without its angle brackets being read as markup or as a
    // variable.
    EXPECT_TRUE(view->SetMessageText("<>Too <X|1>"));
    EXPECT_EQ(TextsOf(RichLabel), Texts{"<>Too <X|1>"});
    // Both headers are on the screen, yet just one label may show the time.
    view->SetClock(77, true);
    EXPECT_EQ(std::ranges::count(TextsOf(Label), "77"), 1);

    // A screen without a message box reports that it could not show the text.
    Show("");
    EXPECT_FALSE(view->SetMessageText("Too high"));
}

TEST_F(ConstructionTest, BankruptcyAsksAndThenWaits) {
    const std::string treatment = R"(background{ showupfeeawaynotext = ""; bancruptwaittext = "Wait"; })";
    host.state = SubjectState::BancruptShowupAsk;
    ShowTreatment(treatment);
    EXPECT_EQ(view->TitleMark(), "");
    ASSERT_EQ(All(PushButton).size(), 1u);
    // The sole button here answers yes. The next question has two, and the second one answers no.
    view->Click(Nth(PushButton));
    EXPECT_TRUE(LastSent<CGESMAnswerBancrupt>().showupfeeQuestion);
    EXPECT_TRUE(LastSent<CGESMAnswerBancrupt>().answerYes);

    host.state = SubjectState::BancruptMoreAsk;
    ShowTreatment(treatment);
    view->Click(Nth(PushButton, 1));
    EXPECT_FALSE(LastSent<CGESMAnswerBancrupt>().showupfeeQuestion);
    EXPECT_FALSE(LastSent<CGESMAnswerBancrupt>().answerYes);

    host.state = SubjectState::BancruptMoreYes;
    ShowTreatment(treatment);
    EXPECT_EQ(TextsOf(RichLabel), Texts{"Wait"});
    EXPECT_EQ(All(PushButton).size(), 0u);
}

// The boxes write into the factory's list, which keeps their calls in one order. The factory must
// therefore outlive every call made to a box.
struct SpyFactory : CustomBoxFactory {
    struct Spy : CustomBox {
        explicit Spy(Texts& calls) : calls(calls) {}
        void Refresh() override { calls.push_back("refresh"); }
        void OnShown() override { calls.push_back("shown"); }
        void OnHidden() override { calls.push_back("hidden"); }
        void OnUnlock() override { calls.push_back("unlock"); }
        Texts& calls;
    };

    std::unique_ptr<CustomBox> MakeBox(const QIVWindow&, Rect, ScreenContext&) override {
        return std::make_unique<Spy>(calls);
    }

    Texts calls;
};

TEST_F(ConstructionTest, CustomBoxesComeFromTheFactoryAndHearOfTheScreen) {
    const std::string plot = R"(plotbox "P"{ displaycondition = X == 0; })";
    Show(plot);
    // Without a factory the plot box still gets one control, but no custom box.
    EXPECT_EQ(view->Controls().size(), 1u);

    SpyFactory factory;
    setup.customBoxes = &factory;
    Show(plot);
    EXPECT_EQ(Get(Custom).rect, (Rect{3, 3, 397, 297}));
    ChangeOwn("X", "1");
    ChangeOwn("X", "0");
    view->Unlock();
    view->Close();
    // The calls come in steps: refresh and shown at the start, refresh and hidden for X = 1,
    // refresh and shown for X = 0, then unlock, and hidden on closing. A refresh thus comes before
    // each change of visibility except the closing one.
    EXPECT_EQ(factory.calls,
              (Texts{"refresh", "shown", "refresh", "hidden", "refresh", "shown", "unlock", "hidden"}));
}

}  // namespace
}  // namespace murvel::test
