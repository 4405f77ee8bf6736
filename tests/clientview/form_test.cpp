/*
 * Builds questionnaire forms from their text notation, works their controls by id and checks the
 * layout and the answers. ShowForm imports the text and makes a fresh CQuesterView; Click, Type
 * and Move then stand in for the subject. Events end up in the host's list, where Press picks them
 * up as text. The reading direction is passed on when the view is made, so a test has to set it
 * before it shows the form.
 */
#include <gmock/gmock.h>

#include "clientview/forms/quester_view.h"
#include "messaging/events/questionnaire_events.h"
#include "plotquest/questionnaire/quester.h"
#include "plotquest/text_format/document_text.h"
#include "tests/calc/support/table_notation.h"
#include "tests/client/support/fixed_width_measurer.h"
#include "tests/clientview/support/box_screen.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class FormHost : public BoxScreen {
public:
    FormHost() : BoxScreen("", "globals: G | 0; subjects: S | 1 | 2; session: Money | 7.126") {}

    // Takes over the event and keeps it, so a test can look at it after the click has returned.
    void SendEvent(std::unique_ptr<CGameEvent> event) override { sent.push_back(std::move(event)); }

    std::vector<std::unique_ptr<CGameEvent>> sent;
};

// With a window of 1057 pixels the labels span 8 to 682 and the answers 690 to 1024. A line of text is 14
// high, and the first question starts at 13 + 21 + 8 + 8 = 50.
class FormTest : public AppTest {
protected:
    void SetUp() override { app.SetLanguage(0); }
    void TearDown() override { EXPECT_THAT(TakeMessages(), IsEmpty()); }

    void ShowForm(std::string_view text, int windowWidth = 1057) {
        // The text goes in as an argument, so its own braces stay as they are. Those of the
        // pattern have to be doubled.
        const auto imported =
            ImportDocumentText(fmt::format(R"(questionnaires ""{{ {} }})", text)).questionnaire;
        // The form is cloned because the imported questionnaire ends with this function. emplace
        // destroys the previous view, so a test may show one form after another. The 3 is the
        // index that has to come back in the event.
        view.emplace(host, CloneObject(*imported.value().forms.begin()), 3,
                     FormSetup{measurer, windowWidth, 12, direction});
    }
    void Show(std::string_view items) {
        ShowForm(fmt::format(R"(questionnaire "F"{{ {} button{{ name = "OK"; }} }})", items));
    }

    std::vector<ControlId> All(ControlKind kind) const {
        std::vector<ControlId> ids;
        for (ControlId id = 0; id < std::ssize(view->Controls()); ++id) {
            if (view->Controls()[id].kind == kind) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    Rect RectOf(ControlKind kind, int index = 0) const { return view->Controls()[All(kind).at(index)].rect; }

    // As "question=answer"; nothing when the form was refused.
    std::vector<std::string> Press(int button = 0) {
        view->Click(All(ControlKind::PushButton).at(button));
        std::vector<std::string> answers;
        // The exchange empties the host's list, so a press returns its own events and none of an
        // earlier one. An event of another type makes the cast throw.
        for (const auto& event : std::exchange(host.sent, {})) {
            const auto& done = dynamic_cast<const CGESMQuesterDone&>(*event);
            EXPECT_EQ(done.index, 3);
            EXPECT_EQ(done.questerName, "F");
            for (std::size_t i = 0; i < done.questions.size(); ++i) {
                answers.push_back(fmt::format("{}={}", done.questions[i], done.answers.at(i)));
            }
        }
        return answers;
    }

    FixedWidthMeasurer measurer;
    ReadingDirection direction = ReadingDirection::LeftToRight;
    FormHost host;
    std::optional<CQuesterView> view;
};

TEST_F(FormTest, EveryKindSendsItsText) {
    Show(R"(item{ label = "L"; variable = R; type = radio; texts{"x"; "y";} }
            item{ variable = C; type = checkbox; texts{"a"; "b"; "c";} }
            item{ variable = T; type = text; longformat = TRUE; }
            item{ variable = Line; type = radioline; min = 1; max = 9; inc = 2; }
            item{ variable = S; type = slider; min = 0; max = 1; inc = 0.25; }
            item{ variable = Down; type = scrollbar; min = 10; max = 0; inc = 2; }
            item{ variable = Still; type = slider; min = 0.5; max = 3; inc = 0; }
            item{ variable = B; type = button; texts{"no"; "yes";} })");
    const std::vector<ControlId> radios = All(ControlKind::RadioButton);
    const std::vector<ControlId> boxes = All(ControlKind::CheckBox);
    ASSERT_EQ(radios.size(), 2 + 5);
    // The first item has 2 radio buttons and the line has 5, for 1, 3, 5, 7 and 9. In the first
    // item the later click wins, which leaves "y", and radios[3] is the second of the line, which
    // is 3. Box "b" is clicked twice and ends up off; "a" and "c" are sent in the order of the
    // form, not of the clicks.
    for (const ControlId id : {radios[0], radios[1], boxes[2], boxes[1], boxes[0], boxes[1], radios[3]}) {
        view->Click(id);
    }
    view->Type(All(ControlKind::Entry)[0], "a\r\n\tb");
    // Move takes steps and not values. Three steps of 0.25 from 0 make 0.75, and on the bar below
    // one step of 2 from 10 down towards 0 makes 8. The slider with a step of 0 is not touched and
    // sends its minimum.
    view->Move(All(ControlKind::Slider)[0], 3);
    view->Move(All(ControlKind::ScrollBar)[0], 1);

    EXPECT_THAT(Press(1), ElementsAre("R=y", "C=a;c;", "T=a\\r\\n\\tb", "Line=  3", "S=0.75", "Down=8",
                                      "Still=0.5", "B=yes"));
    // The last push button is the form's own "OK", which stays hidden here because the item with
    // buttons already sends the form.
    EXPECT_FALSE(view->Controls()[All(ControlKind::PushButton).back()].visible);
}

TEST_F(FormTest, ALongAnswerHasItsLinesEndInCrLf) {
    // A lone line feed becomes a CR LF and an existing pair is not doubled. The third case has
    // both, and its empty lines at either end are kept. The expected texts hold backslashes and
    // letters, not control characters.
    const std::pair<const char*, const char*> cases[] = {
        {"a\nb", "T=a\\r\\nb"},
        {"a\r\nb", "T=a\\r\\nb"},
        {"\nx\r\n\n", "T=\\r\\nx\\r\\n\\r\\n"},
    };
    for (const auto& [typed, sent] : cases) {
        Show("item{ variable = T; type = text; longformat = TRUE; }");
        view->Type(All(ControlKind::Entry)[0], typed);
        EXPECT_THAT(Press(), ElementsAre(sent)) << typed;
    }
}

TEST_F(FormTest, ARefusedNumberShowsItsMessageAndStays) {
    Show(R"(item{ label = "N"; variable = N; type = number; min = 0.3; max = 10; inc = 0.1; }
            item{ variable = Optional; type = number; min = 5; max = 6; emptyallowed = TRUE; })");
    const ControlId entry = All(ControlKind::Entry)[0];
    const std::pair<const char*, const char*> refused[] = {{"", "not yet made an entry into field \"N\""},
                                                           {"-", "must enter a NUMBER"},
                                                           {"1,5", "must enter a NUMBER"},
                                                           {"0.2", "lowest possible entry is 0.3"},
                                                           {"11", "highest possible entry is 10"},
                                                           {"3.25", "multiple of 0.1"}};
    // A refusal sends nothing, gives one message and leaves the text as typed. The messages are
    // taken in each round because TearDown expects none to be left.
    for (const auto& [text, message] : refused) {
        view->Type(entry, text);
        EXPECT_THAT(Press(), IsEmpty());
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr(message))) << text;
        EXPECT_EQ(view->Controls()[entry].text, text);
    }
    EXPECT_FALSE(view->IsDone());

    // The number equals the minimum and is three steps of 0.1, which binary fractions do not hold
    // exactly, so the check has to allow for rounding. It is sent as typed, and the optional entry
    // is sent empty.
    view->Type(entry, ".30");
    EXPECT_THAT(Press(), ElementsAre("N=.30", "Optional="));
}

TEST_F(FormTest, ARadioLineSetsItsMiddleApart) {
    Show("item{ variable = V; type = radioline; min = 1; max = 7; spacearoundmiddleradiobutton = 10; }");
    // The pitch is (334 - 20) / 7 = 44, and the first button is (44 - 15) / 2 = 14 in.
    std::vector<int> lefts;
    for (int button = 0; button < 7; ++button) {
        lefts.push_back(RectOf(ControlKind::RadioButton, button).left);
    }
    // The fourth button is the middle one and has 10 extra pixels on both sides: 792 + 44 + 10 =
    // 846 and 846 + 44 + 10 = 900. The other steps are 44.
    EXPECT_THAT(lefts, ElementsAre(704, 748, 792, 846, 900, 944, 988));
}

TEST_F(FormTest, TheNextQuestionStartsBelowATallLabel) {
    for (const char* kind : {"variable = V; type = slider;", R"(type = radiolineheader; texts{"a"; "b";})"}) {
        Show(fmt::format(R"(item{{ label = "1\n2\n3"; {} }} item{{ variable = T; type = text; }})", kind));
        // Three lines of 14 make the label 42 high, which is more than the part beside it needs.
        // The next row starts after a gap of 8, at 100, and its entry is 21 high.
        EXPECT_EQ(RectOf(ControlKind::Entry), (Rect{690, 50 + 42 + 8, 1024, 50 + 42 + 8 + 21})) << kind;
    }
}

TEST_F(FormTest, TheSendButtonGrowsForALongCaption) {
    const std::string caption = "Send my answers and show my payment";
    ShowForm(fmt::format(R"(questionnaire "F"{{ button{{ name = "{}"; }} }})", caption));
    EXPECT_GT(RectOf(ControlKind::PushButton).Width(), measurer.MeasureTextWidth(caption, FontRole::Normal));
    // The right edge stays where the column of answers ends, so a long caption makes the button
    // grow to the left.
    EXPECT_EQ(RectOf(ControlKind::PushButton).right, 1024);
}

TEST_F(FormTest, ShowsSessionValuesAndMirrorsItsColumns) {
    direction = ReadingDirection::RightToLeft;
    Show(R"(item{ label = "<><Money|1>"; variable = Money + 1; type = number; input = FALSE; inc = 0.01; })");
    const Control& label = view->Controls()[All(ControlKind::RichLabel)[0]];
    const Control& value = view->Controls()[All(ControlKind::Label)[1]];
    EXPECT_EQ(view->GetSize().width, 1034);
    EXPECT_EQ(label.text, "7");
    // Mirroring takes each edge from 1024. The label's 8 to 682 becomes 342 to 1016, and the
    // answer's 690 to 1024 becomes 0 to 334. The texts are rounded to their steps: 7.126 by 1
    // gives 7, and 8.126 by 0.01 gives 8.13.
    EXPECT_EQ(label.rect, (Rect{342, 50, 1016, 64}));
    EXPECT_EQ(value.text, "8.13");
    EXPECT_EQ(value.rect, (Rect{0, 50, 334, 64}));
    EXPECT_EQ(RectOf(ControlKind::PushButton), (Rect{0, 72, 120, 102}));
}

TEST_F(FormTest, TheAddressFormAsksOnlyForLabelledFields) {
    ShowForm(R"(adress "A"{ firstnametext = "F"; emailtext = "E"; furtherexpquestiontext = "More?";
                            furtherexpyestext = "Sure"; furtherexpnotext = "Never"; buttontext = "Go"; })",
             1033);
    const std::vector<ControlId> entries = All(ControlKind::Entry);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(RectOf(ControlKind::Entry), (Rect{505, 50, 845, 71}));
    view->Type(entries[0], "Ada");
    view->Type(entries[1], "ada@lab");
    view->Click(All(ControlKind::RadioButton)[1]);
    // Press is of no use here, since an address form sends an event of another type than the one
    // Press casts to.
    view->Click(All(ControlKind::PushButton)[0]);

    ASSERT_EQ(host.sent.size(), 1);
    const CSubjectInfo& address = dynamic_cast<const CGESMAdressDone&>(*host.sent[0]).address;
    EXPECT_EQ(address.firstName, "Ada");
    EXPECT_EQ(address.emailAddress, "ada@lab");
    // The second radio button is the one for "Never", so the answer has to arrive as false.
    EXPECT_FALSE(address.moreExperiments);
}

}  // namespace
}  // namespace murvel::test
