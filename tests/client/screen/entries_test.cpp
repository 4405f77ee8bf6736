// What entries propose, refuse and send.
#include "tests/client/support/screen_test.h"

namespace murvel::test {
namespace {

using enum ControlKind;

// Sent changes are compared as text such as "subjects:1 X=10": table, record counted from 0,
// variable and value. The subject at the screen is record 1, so the second row of a subjects table
// holds its own values.
class EntriesTest : public ScreenTest {
protected:
    void ShowItems(const std::string& items, std::string_view tables = kPlainTables) {
        Show(BoxWithOk("standardbox", items), tables);
    }

    // What OK sends, or else the message that it shows.
    std::string Outcome() {
        Press("OK");
        // A press that both sent and showed something would yield two texts joined by " and " and
        // match no expected outcome. An accepted answer locks the buttons, so they are unlocked
        // for the next press.
        Texts outcome = TakeSent();
        std::ranges::move(TakeMessages(), std::back_inserter(outcome));
        view->Unlock();
        return Join(outcome, " and ");
    }
};

// Typing "no", which stands for both 2 and 3, sends the later one, 3.
const std::string kWords = R"(!text: 1="yes"; 2="no"; 3="no")";
const std::string kRadio = R"(!radio: 1="a"; 20="b"; 3="")";
const std::string kProposed = "showdefault = TRUE;";
const std::string kOptional = "emptyallowed = TRUE;";

TEST_F(EntriesTest, TypedTextIsCheckedByItsKind) {
    const std::string named = R"(label = "{\\rtf1\\b Bid}";)";
    // Both limits, 0 and 10, may be entered. Words must match in case, so "Yes" is not "yes".
    // Messages show a label without its formatting, but those about length name the variable S
    // even when there is a label. "eleven long" has 11 characters, one too many.
    const struct {
        std::string item;
        std::string typed;
        std::string outcome;
    } cases[] = {
        {InputItem("X", "1"), "10", "subjects:1 X=10"},
        {InputItem("X", "0.1"), "0", "subjects:1 X=0"},
        {InputItem("X", "1", named), "", R"(You have not yet made an entry into field "Bid")"},
        {InputItem("X", "1"), "", "You have not yet made an entry into the marked field."},
        {InputItem("X", "1", named), "ten", R"(In field "Bid" you must enter a NUMBER.)"},
        {InputItem("X", "1", named), "1,5",
         R"(Field "Bid": You entered a comma instead of a decimal POINT.)"},
        {InputItem("X", "1", named), "-0.5", R"(In field "Bid" the lowest possible entry is 0.)"},
        {InputItem("X", "1", named), "11", R"(In field "Bid" the highest possible entry is 10.)"},
        {InputItem("X", "1", named), "2.5", R"(In field "Bid" only integer numbers are allowed.)"},
        {InputItem("X", "0.5"), "0.26", "In the marked field you have to enter a multiple of 0.5."},
        {InputItem("X", kWords), "no", "subjects:1 X=3"},
        {InputItem("X", kWords, named), "Yes", R"(In field "Bid" only the predefined values are allowed.)"},
        {InputItem("X", kWords), "", "You have not yet made an entry into the marked field."},
        {InputItem("S", "!string"), "hello", "subjects:1 S='hello'"},
        {InputItem("S", "!string", "min = 5;" + named), "abc",
         R"(You have to enter at least 5 characters into field "S".)"},
        {InputItem("S", "!string"), "eleven long",
         R"(You cannot enter more than 10 characters into field "S".)"},
    };
    for (const auto& [item, typed, outcome] : cases) {
        ShowItems(item);
        Fill({typed});
        EXPECT_EQ(Outcome(), outcome) << item;
    }
}

TEST_F(EntriesTest, BoundsForgiveTheLastDigits) {
    // Each typed number lies on its bound and on its step: 0.3 is 3 / 10 and three steps of 0.1.
    // Neither 0.1 nor 0.3 has an exact binary form, so a strict comparison could refuse such an
    // entry.
    for (const auto& [bounds, step, typed] :
         {std::tuple{"max = 3 / 4;", "0.25", "0.75"}, std::tuple{"max = 3 / 10;", "0.1", "0.3"},
          std::tuple{"min = -3 / 4;", "0.25", "-0.75"}}) {
        ShowItems(InputItem("X", step, bounds));
        Fill({typed});
        EXPECT_THAT(Outcome(), testing::StartsWith("subjects:1 X=")) << bounds;
    }
}

TEST_F(EntriesTest, ARefusalMarksTheEntryAndKeepsWhatWasTyped) {
    ShowItems(InputItem("X", "1") + InputItem("Y", "1"));
    // 50 is over the limit of 10. One bad entry holds back the whole answer, including the valid 5
    // for X.
    Fill({"5", "50"});
    Press("OK");
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(TakeSent(), Texts{});
    EXPECT_EQ(observer.focus, Nth(Entry, 1));
    EXPECT_EQ(TextsOf(Entry), (Texts{"5", "50"}));
    EXPECT_FALSE(view->IsLocked());
    EXPECT_EQ(host.timeLog, Texts{"ButtonEditOK OK"});
}

TEST_F(EntriesTest, ProposalsPassTheirOwnCheck) {
    // A proposal is fitted to its field: 7 becomes 7.5 at steps of 2.5, the 4 in the subject's
    // record becomes 4.00 at 0.01, and fourteen characters are cut to ten. With max = 3 that 4 is
    // left out.
    const std::pair<std::string, std::string> cases[] = {
        {InputItem("X", "0.25", kProposed + "defaultvalue = 0.75; max = 3 / 4;"), "0.75"},
        {InputItem("X", "2.5", kProposed + "defaultvalue = 7;"), "7.5"},
        {InputItem("X", "0.01", kProposed), "4.00"},
        {InputItem("X", "1", kProposed + "max = 3;"), ""},
        {InputItem("X", "1", "defaultvalue = 5;"), ""},
        {InputItem("X", kWords, kProposed + "defaultvalue = 1;"), "yes"},
        {InputItem("S", "!string", kProposed), "twelve let"},
    };
    for (const auto& [item, proposal] : cases) {
        ShowItems(item, "globals: G | 0; subjects: X S | 0 '' | 4 'twelve letters'");
        EXPECT_EQ(Get(Entry).text, proposal) << item;
        // OK would refuse an empty field, so only real proposals are put through the check.
        if (!proposal.empty()) {
            EXPECT_THAT(Outcome(), testing::StartsWith("subjects:1 ")) << item;
        }
    }
}

TEST_F(EntriesTest, ChoicesSendTheirValues) {
    // Five positions from 10 down to 0 lie 2.5 apart: 10, 7.5, 5, 2.5 and 0.
    const std::string scale = R"(: 10=""; 0=""; 5)";
    ShowItems(InputItem("A", kRadio) + InputItem("B", "!radioline" + scale) +
              InputItem("C", "!slider" + scale) + InputItem("D", "!scrollbar" + scale) +
              InputItem("E", R"(!checkbox: 1="")"));
    EXPECT_EQ(Outcome(), "You have not yet made an entry into the marked field.");

    // A radio button beyond the maximum, and sliders that have not been touched.
    view->Click(Nth(RadioButton, 1));
    // Radio buttons are counted across items: 0 to 2 belong to A and 3 to 7 to B, so this picks
    // B's first position.
    view->Click(Nth(RadioButton, 3));
    EXPECT_EQ(Outcome(),
              "subjects:1 A=20, subjects:1 B=10, subjects:1 C=10, subjects:1 D=10, subjects:1 E=0");

    // An option without a label, and a move beyond the end.
    view->Click(Nth(RadioButton, 2));
    view->Click(Nth(RadioButton, 4));
    view->Move(Nth(Slider), 2);
    view->Move(Nth(ScrollBar), 99);
    view->Click(Nth(CheckBox));
    EXPECT_EQ(Outcome(), "subjects:1 A=3, subjects:1 B=7.5, subjects:1 C=5, subjects:1 D=0, subjects:1 E=1");
}

TEST_F(EntriesTest, AScaleWithEqualEndsStaysAtThem) {
    // With equal ends and a position count of 0 there is no step to move by, so the value must
    // stay 5.
    ShowItems(InputItem("X", R"(!slider: 5=""; 5=""; 0)", kProposed + "defaultvalue = 5;"));
    view->Move(Nth(Slider), 3);
    EXPECT_EQ(Outcome(), "subjects:1 X=5");
}

TEST_F(EntriesTest, AnEmptyOptionalEntrySendsItsDefaultOrNothing) {
    const std::string withDefault = kOptional + "defaultvalue = 2;";
    ShowItems(InputItem("X", "1", withDefault) + InputItem("Y", "1", kOptional) +
                  InputItem("S", "!string", kOptional + kProposed + R"(defaultvalue = "abc";)") +
                  InputItem("R", kRadio, withDefault) + InputItem("Q", kRadio, kOptional),
              "globals: G | 0; subjects: X Y S R Q | 0 0 '' 0 0 | 0 0 '' 2 0");
    // S keeps its proposed 'abc'. R has no button picked and sends its default 2; Q has no default
    // and is left out.
    Fill({"7", "8"});
    EXPECT_EQ(Outcome(), "subjects:1 X=7, subjects:1 Y=8, subjects:1 S='abc', subjects:1 R=2");
    // The table now holds 7 for X, so the 2 that is sent must come from defaultvalue. An emptied
    // text field sends '' and not its default.
    ChangeOwn("X", "7");
    Fill({"", "", ""});
    EXPECT_EQ(Outcome(), "subjects:1 X=2, subjects:1 S='', subjects:1 R=2");
}

TEST_F(EntriesTest, OnlyTheClickedButtonItemIsSent) {
    ShowItems(InputItem("X", R"(!button: 1="x1"; 2="")") + InputItem("Y", R"(!button: 5="y5"; 6="y6")") +
              InputItem("X", R"(!button: 9="x9")", "defaultvalue = 9;"));
    ChangeOwn("Y", "5");
    // The first X item was not pressed and sends nothing, but the last one adds its defaultvalue
    // 9. The later click on the unlabelled button sends X=2 alone, without that 9 for the same
    // variable.
    Press("y6");
    view->NoteRefusal();
    view->Unlock();
    view->Click(Nth(PushButton, 1));
    EXPECT_EQ(TakeSent(), (Texts{"subjects:1 Y=6, subjects:1 X=9", "subjects:1 X=2"}));
}

TEST_F(EntriesTest, HiddenEntriesAreNeitherCheckedNorSent) {
    Show(R"(standardbox "Hidden"{ displaycondition = X == 1;)" + InputItem("Y", "1") + "}" +
         BoxWithOk("standardbox", ""));
    EXPECT_EQ(Outcome(), "");
    ChangeOwn("X", "1");
    Fill({"3"});
    EXPECT_EQ(Outcome(), "subjects:1 Y=3");
}

TEST_F(EntriesTest, TheScreenMayGoWhileARefusalIsShown) {
    ShowItems(InputItem("X", "1"));
    // A weak pointer watches the view without keeping it alive. The press in progress has to hold
    // the view until it returns, and nothing may hold it longer.
    const std::weak_ptr<CPGXView> shown = view;
    world.dialogs.whileOpen = [&] {
        view->Close();
        view.reset();
        background.reset();
        host.tables.reset();
        EXPECT_FALSE(shown.expired());
    };
    Press("OK");
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_TRUE(shown.expired());
}

}  // namespace
}  // namespace murvel::test
