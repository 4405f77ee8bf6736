/*
 * Opens real Qt dialogs and plays the user who answers them. A dialog call blocks in an event loop
 * of its own, so the WhenDialogOpens object has to exist before the call. Its callback then
 * inspects the open dialog, presses something and closes it, and the blocked call returns the
 * answer that the test compares. Checks inside the callback are reported as the test's own
 * failures.
 */
#include <gmock/gmock.h>

#include <QTest>
#include <QtWidgets>

#include "platform/message_dialogs.h"
#include "platform/qt_file_chooser.h"
#include "tests/platform/support/modal_script.h"
#include "tests/support/app_test.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

class RealDialogs : public AppTest {
protected:
    QtDialogs dialogs{ButtonPlace::Below};
};

QList<QPushButton*> VisibleButtons(const QDialog& dialog) {
    QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    // Asks for isHidden() and not for isVisible(), because a button that was never hidden itself
    // counts even while its dialog is not on the screen.
    buttons.removeIf([](const QPushButton* button) { return button->isHidden(); });
    return buttons;
}

// The result is built directly in the caller's variable. That matters, as its timer's callback
// holds a pointer to the object. The key goes to whatever has the focus, so the tests also check
// where the focus starts.
WhenDialogOpens Press(Qt::Key key) {
    return WhenDialogOpens([key](QDialog& dialog) { QTest::keyClick(dialog.focusWidget(), key); });
}

TEST_F(RealDialogs, OnlyTheFirstButtonSaysYes) {
    for (const int pressed : {0, 1}) {
        const WhenDialogOpens user([&](QDialog& dialog) {
            // The tags appear as typed, so the message is not taken for rich text. The byte FC
            // becomes ü, and CR LF becomes a single line break.
            EXPECT_EQ(dialog.findChild<QTextEdit*>()->toPlainText(), "<b>Grün</b>?\nSure?");
            const QList<QPushButton*> buttons = VisibleButtons(dialog);
            ASSERT_EQ(buttons.size(), 2);
            // Qt takes a single ampersand for a shortcut mark, so the caption "R&D" has to reach
            // the button with the ampersand doubled.
            EXPECT_EQ(buttons[0]->text(), "R&&D");
            QTest::mouseClick(buttons[pressed], Qt::LeftButton);
        });
        EXPECT_EQ(dialogs.AskQuestion("<b>Gr\xFCn</b>?\r\nSure?", "R&D", "NO"), pressed == 0);
    }
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        const auto user = Press(key);
        EXPECT_EQ(dialogs.AskQuestion("Start?", "YES", ""), key == Qt::Key_Return);
    }
    const auto user = Press(Qt::Key_Return);
    EXPECT_FALSE(dialogs.AskQuestion("Start?", "", "NO"));
}

TEST_F(RealDialogs, ARiskyActionNeedsItsOwnButton) {
    // Unlike in AskQuestion, Return declines here just as Escape does, so a hasty key press cannot
    // confirm.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        const auto user = Press(key);
        EXPECT_FALSE(dialogs.ConfirmRiskyAction("Sure?", "Go on", "Stay"));
    }
    const WhenDialogOpens user([](QDialog& dialog) {
        // The confirming button is the last one here, whereas in AskQuestion the button for yes is
        // the first.
        EXPECT_EQ(VisibleButtons(dialog).back()->text(), "Go on");
        VisibleButtons(dialog).back()->click();
    });
    EXPECT_TRUE(dialogs.ConfirmRiskyAction("Sure?", "Go on", "Stay"));
}

TEST_F(RealDialogs, AQuestionWithoutButtonsCanBeClosed) {
    const WhenDialogOpens user([](QDialog& dialog) {
        EXPECT_TRUE(VisibleButtons(dialog).empty());
        // Sent to the dialog itself, as there is no button that could hold the focus.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialogs.AskQuestion("Stuck?", "", ""));
}

TEST_F(RealDialogs, ALongMessageGrowsAndThenScrolls) {
    // The long texts are single words without a space. The horizontal check below therefore also
    // shows that an overlong word is wrapped instead of running out of the view.
    const std::pair<std::string, bool> cases[] = {
        {"Short.", false}, {std::string(600, 'x'), false}, {std::string(20'000, 'x'), true}};
    for (const ButtonPlace place : {ButtonPlace::Below, ButtonPlace::Right}) {
        for (const auto& [text, scrolls] : cases) {
            const WhenDialogOpens user([scrolls = scrolls](QDialog& dialog) {
                const auto* view = dialog.findChild<QTextEdit*>();
                view->document()->size();  // Finishes the layout.
                EXPECT_EQ(view->verticalScrollBar()->maximum() > 0, scrolls);
                EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
                // The size is unchanged by cutting it to the available screen area, which means
                // that the dialog fits the screen in both directions.
                EXPECT_EQ(dialog.size().boundedTo(dialog.screen()->availableSize()), dialog.size());
                ASSERT_EQ(VisibleButtons(dialog).size(), 1);
                VisibleButtons(dialog).front()->click();
            });
            QtDialogs(place).ShowMessage(text);
        }
    }
}

// A message that names a file lets the user copy its name, and does not break the name at a slash.
TEST_F(RealDialogs, AMessageCanBeCopiedAndKeepsAPathOnOneLine) {
    const std::string path = "/home/experimenter/sessions/2024-spring/public-goods/docs/index.html";
    const std::string message = "Could not start a browser. The manual is \"" + path + "\".";
    QApplication::clipboard()->clear();
    const WhenDialogOpens user([&](QDialog& dialog) {
        auto* view = dialog.findChild<QTextEdit*>();
        const QTextLayout* layout = view->document()->firstBlock().layout();
        const QString shown = view->toPlainText();
        // The message has no line break and so is one block, which makes a position in the whole
        // text also a position in this block's layout.
        const auto lineOf = [&](qsizetype position) {
            return layout->lineForTextPosition(static_cast<int>(position)).lineNumber();
        };
        // Without at least one wrap, the next check would hold for any text and prove nothing.
        EXPECT_GT(layout->lineCount(), 1);
        EXPECT_EQ(lineOf(shown.indexOf("/home")), lineOf(shown.indexOf("index.html")));

        dialog.activateWindow();
        // QApplication::focusWidget() is null until one of the application's windows is active, so
        // the focus check has to wait for that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::mouseClick(view->viewport(), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), view);
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        VisibleButtons(dialog).front()->click();
    });
    dialogs.ShowMessage(message);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), message);
}

// The focus starts on the button, and may also be on the text with nothing selected: Ctrl+C then copies the
// whole text. A selection copies only itself.
TEST_F(RealDialogs, CtrlCWithoutASelectionCopiesTheWholeMessage) {
    const std::string message = "Could not save \"/home/experimenter/a.smx\".\r\nThe disk is full.";
    const std::string copied = "Could not save \"/home/experimenter/a.smx\".\nThe disk is full.";
    enum class Focus { Button, Text, Selection };
    for (const Focus focus : {Focus::Button, Focus::Text, Focus::Selection}) {
        // Replaces what the previous round copied. Otherwise a Ctrl+C that does nothing could pass
        // on the old text.
        QApplication::clipboard()->setText("before");
        const WhenDialogOpens user([focus](QDialog& dialog) {
            auto* view = dialog.findChild<QTextEdit*>();
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            EXPECT_EQ(QApplication::focusWidget(), VisibleButtons(dialog).front());
            if (focus != Focus::Button) {
                view->setFocus();
            }
            if (focus == Focus::Selection) {
                QTextCursor cursor = view->textCursor();
                cursor.setPosition(0);
                // NextWord stops at the start of the second word, so the selection is "Could "
                // with its trailing space.
                cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
                view->setTextCursor(cursor);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            VisibleButtons(dialog).front()->click();
        });
        dialogs.ShowMessage(message);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
                  focus == Focus::Selection ? "Could " : copied)
            << static_cast<int>(focus);
    }
}

TEST_F(RealDialogs, APromptGivesItsFieldUnlessCancelled) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        const WhenDialogOpens user([key](QDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>();
            // Moves the cursor behind "abc" and drops any selection, so that the typed text is
            // added and does not replace the proposal: Return then gives "abcdef".
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClicks(field, "def");
            QTest::keyClick(field, key);
        });
        EXPECT_EQ(dialogs.AskForString("Session name", "abc").value_or("cancelled"),
                  key == Qt::Key_Return ? "abcdef" : "cancelled");
    }
}

// The dialog is a child of the window, so destroying the window deletes the dialog while
// AskForString is still waiting in it. The call must notice this and return no value.
// WhenDialogOpens copes as well, since it watches the dialog through a QPointer.
TEST_F(RealDialogs, SurviveTheWindowThatTheyStandOn) {
    auto window = std::make_unique<QWidget>();
    window->show();
    const WhenDialogOpens user([&](QDialog& dialog) {
        EXPECT_EQ(dialog.parentWidget(), window.get());
        window.reset();
    });
    EXPECT_EQ(dialogs.AskForString("Name", "abc"), std::nullopt);
}

TEST_F(RealDialogs, SavingAddsTheDefaultExtension) {
    const TempFolder folder;
    // The proposal has no extension. Accepting it unchanged must return the name with ".smx"
    // added, and the ä must survive the way through the chooser.
    const FileRequest request = {.proposal = folder / "spiel ä", .defaultExtension = "smx"};
    {
        const WhenDialogOpens user([](QDialog& dialog) { dialog.accept(); });
        EXPECT_EQ(QtFileChooser().AskSaveFileName(request), folder / "spiel ä.smx");
    }
    const WhenDialogOpens user([](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(QtFileChooser().AskSaveFileName(request), std::nullopt);
}

}  // namespace
}  // namespace murvel::test
