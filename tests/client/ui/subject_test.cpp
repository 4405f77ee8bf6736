// What a subject does with mouse and keys, from the window to the server's tables and back.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "client/ui/controls/table_list_box.h"
#include "platform/message_dialogs.h"
#include "tests/client/ui/window_test.h"
#include "tests/platform/support/modal_script.h"
#include "tests/support/patience.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;

// The tests drive real widgets and read the outcome from the widget, from its control through
// ControlOf, or from the server's table through Own. Type and Press need a widget with the focus,
// so the window has to be open and active first.
class SubjectTest : public WindowTest {
protected:
    // 0 shows the items, 1 the plain boxes and 2 the contracts.
    void ShowStage(int stage, std::string_view commandLine = "/size 1024x768") {
        OpenWindow(commandLine);
        PlayGallery();
        // SkipStage settles before it returns, so the next round reads the period and state of the
        // stage that has just begun.
        while (stage-- > 0) {
            SkipStage();
        }
    }

    // The keys go to whatever has the focus.
    void Type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    void Press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        Settle();
    }

    // Of the widgets of that kind, those that the subject can use.
    std::vector<QWidget*> Usable(ControlKind kind) const {
        std::vector<QWidget*> widgets = All(kind);
        // A widget goes when it is disabled or when its control is read-only. Indexes into the
        // result count what is left, while those for All and Entry count the unusable widgets too.
        std::erase_if(widgets,
                      [&](QWidget* widget) { return !widget->isEnabled() || ControlOf(widget).readOnly; });
        return widgets;
    }

    QLineEdit& Entry(int index) const { return dynamic_cast<QLineEdit&>(*All(ControlKind::Entry).at(index)); }
    double Own(const char* variable) { return Number("subjects", variable); }
};

TEST_F(SubjectTest, TheWindowFollowsTheOptionsAndTheState) {
    OpenWindow("/size 640x480 /position 100,50 /name c1");
    EXPECT_EQ(frame->geometry(), QRect(100, 50, 640, 480));
    EXPECT_EQ(frame->View()->objectName(), "waitView");
    // A QPointer turns null when its widget is destroyed. Waiting for that shows that the old view
    // is deleted and not just hidden, and the wait runs the event loop that a deferred deletion
    // needs.
    const QPointer<QWidget> first = frame->View();

    PlayGallery();
    EXPECT_EQ(frame->windowTitle(), "Mirrel c1 ***");
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, kGuiPatienceMs));

    QTest::keyClick(frame.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(CReplacerFrame(ClientOptions{}).size(), frame->screen()->size());
}

TEST_F(SubjectTest, EveryKindOfEntryReachesTheServer) {
    ShowStage(0);
    for (const char* text : {"7.5", "b", "words"}) {
        Type(text);
        Press(Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), &Entry(0));

    // Three below one another, three in a row and five on a line.
    const std::vector<QWidget*> radios = Usable(ControlKind::RadioButton);
    // Groups of 3, 3 and 5 begin at the indexes 0, 3 and 6. So 2 is the third of its group, 4 the
    // second and 9 the fourth, which gives the 3, 2 and 4 expected below. Index 0 comes first to
    // see that index 2 takes its mark away.
    for (const int radio : {0, 2, 4, 9}) {
        Click(radios.at(radio));
    }
    EXPECT_FALSE(static_cast<QAbstractButton*>(radios[0])->isChecked());
    Click(Usable(ControlKind::CheckBox).at(0));
    QWidget* slider = Usable(ControlKind::Slider).at(0);
    Click(slider);
    Press(Qt::Key_PageUp);
    Press(Qt::Key_Right);
    Click(All(ControlKind::ScrollBar).back());
    Click(All(ControlKind::PushButton).at(1));

    EXPECT_THAT((std::vector{Own("N2"), Own("T2"), Own("R2"), Own("Q2"), Own("L2"), Own("C2"), Own("S2"),
                             Own("K2"), Own("B2")}),
                ElementsAre(7.5, 2, 3, 2, 4, 1, 30, 10, 2));
}

TEST_F(SubjectTest, HomeAndEndMoveASliderButNotAScrollBar) {
    ShowStage(0);
    QWidget* slider = Usable(ControlKind::Slider).at(0);
    Click(slider);
    Press(Qt::Key_End);
    EXPECT_EQ(ControlOf(slider).value, 10);
    Press(Qt::Key_Home);
    EXPECT_EQ(ControlOf(slider).value, 0);

    QWidget* bar = Usable(ControlKind::ScrollBar).at(0);
    Click(bar);
    const int position = ControlOf(bar).value;
    // At 0, a bar that obeyed End and then Home would be back where it began, and at 10 the later
    // Right could not add a step.
    ASSERT_GT(position, 0);
    ASSERT_LT(position, 10);
    Press(Qt::Key_End);
    Press(Qt::Key_Home);
    EXPECT_EQ(ControlOf(bar).value, position);
    Press(Qt::Key_Right);
    EXPECT_EQ(ControlOf(bar).value, position + 1);
}

TEST_F(SubjectTest, AScaleStartsOnTheRightInHebrew) {
    ShowStage(0, "/size 1024x768 /language hebrew");
    QWidget* slider = Usable(ControlKind::Slider).at(0);
    // Click would aim at the middle of the slider. This point is in the slider's own coordinates,
    // close to its left edge.
    QTest::mouseClick(slider, Qt::LeftButton, {}, {5, 7});
    EXPECT_EQ(ControlOf(slider).value, 1);
}

TEST_F(SubjectTest, ARefusedEntryKeepsItsTextAndGetsTheFocus) {
    ShowStage(0);
    Type("1");
    Press(Qt::Key_Tab);
    Type("c");
    Press(Qt::Key_Tab);
    Click(Named("OK"));
    EXPECT_THAT(client.TakeMessages(),
                ElementsAre("In field \"Quantity 2\" only the predefined values are allowed."));
    EXPECT_EQ(QApplication::focusWidget(), &Entry(1));
    EXPECT_EQ(Entry(1).selectedText(), "c");
    // The first entry was valid, but one refused entry keeps the others from being stored as well.
    EXPECT_EQ(Own("N2"), 0);
}

TEST_F(SubjectTest, AViewOutlivesItsStageWhileItsMessageIsOpen) {
    ShowStage(0);
    const QPointer<QWidget> view = frame->View();
    client.world.dialogs.whileOpen = [] { QtDialogs(ButtonPlace::Right).ShowMessage("Refused"); };
    // This has to stand before the click, which does not return until the message is closed.
    const WhenDialogOpens timeRunsOut([&](QDialog& dialog) {
        SkipStage();
        // Asks Qt for the deletions that wait in its queue, so that the next line cannot pass just
        // because none has had its turn. The view must still exist, as the click on its own button
        // is still running beneath the dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(view && view->isHidden());
        dialog.accept();
    });
    Click(Named("OK"));
    EXPECT_EQ(client.TakeMessages().size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.isNull(); }, kGuiPatienceMs));
}

TEST_F(SubjectTest, TheCalculatorStartsOnlyForAReleaseOnItsButton) {
    ShowStage(1);
    // Cuts the connections from the screen to the frame, so the spy counts the signal and the
    // frame does not act on it.
    Screen().disconnect(frame.get());
    const QSignalSpy wanted(&Screen(), &ScreenWidget::CalculatorWanted);
    QTest::mousePress(Named("Calculator"), Qt::LeftButton);
    QTest::mouseRelease(Named("Calculator"), Qt::LeftButton, {}, {-10, -10});
    EXPECT_EQ(wanted.count(), 0);
    Click(Named("Calculator"));
    EXPECT_EQ(wanted.count(), 1);
}

TEST_F(SubjectTest, ARowIsPickedByMouseAndKeysAndKeptInSight) {
    ShowStage(2);
    auto& list = dynamic_cast<CTableDataListBox&>(*All(ControlKind::Table).at(0));
    list.verticalScrollBar()->setValue(5);
    // The rectangle is asked for after the scrolling, in the coordinates of the viewport. From row
    // 7 Down leads to 8, and End to 29, the last of 30 rows counted from 0.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.RowRect(7).center());
    Press(Qt::Key_Down);
    EXPECT_EQ(ControlOf(&list).list.selectedRow, 8);
    Press(Qt::Key_End);
    EXPECT_EQ(ControlOf(&list).list.selectedRow, 29);
    EXPECT_TRUE(list.viewport()->rect().contains(list.RowRect(29)));
}

TEST_F(SubjectTest, AChatLineIsSentWithEnterAndDisturbsNoOtherEntry) {
    ShowStage(2);
    QLineEdit& price = Entry(0);
    QTest::keyClicks(&price, "123");
    // The cursor is left inside the text on purpose. Setting the text of a QLineEdit again moves
    // its cursor to the end, so finding it at 1 later shows that the entry was not refilled.
    price.setCursorPosition(1);

    // The one of several lines takes 12 characters.
    for (QWidget* entry : All(ControlKind::ChatEntry)) {
        entry->setFocus();
        Type("hello, world!");
        Press(Qt::Key_Return);
        // There is no click before this, so the entry holds just "x" only if Return has emptied it
        // and left it the focus.
        Type("x");
        EXPECT_EQ(ControlOf(entry).text, "x");
        EXPECT_EQ(QApplication::focusWidget(), entry);
    }
    auto& chat = dynamic_cast<ListBox&>(*All(ControlKind::ChatList).back());
    const ListRows& rows = ControlOf(&chat).list.rows;
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_THAT(rows[20].cells, ElementsAre("0: hello, world!"));
    EXPECT_THAT(rows[21].cells, ElementsAre("0: hello, world"));
    EXPECT_EQ(chat.verticalScrollBar()->value(), chat.verticalScrollBar()->maximum());
    EXPECT_EQ(price.text(), "123");
    EXPECT_EQ(price.cursorPosition(), 1);
}

TEST_F(SubjectTest, ABoxComesWithItsConditionAndCoversTheOneBelow) {
    OpenWindow();
    Play(R"(treatment "T"{
        background{ numsubjects = 1; program{ table = subjects; do{ Asked = 0; X = 0; } } }
        stage "S"{ screen action{
            standardbox "Below"{
                buttonposition = TOPLEFT;
                button "Ask"{ donotterminatestage = TRUE; program{ table = subjects; do{ Asked = 1; } } }
            }
            standardbox "Above"{
                displaycondition = Asked == 1;
                item{ variable = X; format = "1"; input = TRUE; min = 0; max = 9; }
                button "OK"{}
            }
        } }
    })");
    // Remembered before the click, so that both calls of childAt ask about the same spot. The
    // program of the button sets Asked to 1 and the stage goes on, so the condition of the second
    // box becomes true and the box is laid over the first.
    const QPoint place = Named("Ask")->geometry().center();
    EXPECT_EQ(Screen().childAt(place), Named("Ask"));
    Click(Named("Ask"));
    EXPECT_EQ(Screen().childAt(place), All(ControlKind::Frame).at(0));
    EXPECT_EQ(QApplication::focusWidget(), &Entry(0));
}

}  // namespace
}  // namespace murvel::test
