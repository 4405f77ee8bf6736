// What single dialogs do while they are open: controls that depend on others, choices and choosers.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QSettings>
#include <QTest>

#include "tests/editor/ui/dialogs/dialog_test.h"
#include "tests/platform/support/modal_script.h"
#include "tests/support/patience.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using DialogRulesTest = DialogTest;

// Those of the blank-separated names whose controls pass the test.
std::string Those(const User& user, bool (User::*test)(const QString&) const, const QString& names) {
    // The passing names keep the order in which they were given, so an expected string has to list
    // them in that same order. When none passes, the result is the empty string.
    QStringList passing = names.split(' ');
    passing.removeIf([&](const QString& name) { return !(user.*test)(name); });
    return passing.join(' ').toStdString();
}

// Each object holds values that its controls can't represent. OK may write back only what the user
// touched, so a dialog that saved every control would lose these values.
TEST_F(DialogRulesTest, UntouchedFieldsKeepWhatTheirControlsCannotShow) {
    QIVMakeContractWindow box;
    // A single-line field can't show the line break, so reading the control back would already
    // change this name.
    box.name = "a\x81\nb";
    box.table = strSubjects;
    box.buttonPosition = static_cast<ButtonPosition>(42);
    Confirm(box, [](const User& user) {
        EXPECT_EQ(user.TextOf("table"), "");
        EXPECT_FALSE(user.IsChecked("buttonposition8"));
        // One real change makes sure that OK has something to store while the odd values beside it
        // stay as they were.
        user.Click("hasframe");
    });
    EXPECT_EQ(box.name, "a\x81\nb");
    EXPECT_EQ(box.table, strSubjects);
    EXPECT_EQ(box.buttonPosition, static_cast<ButtonPosition>(42));

    QIVQuesterItem question;
    question.label = "one\ntwo";
    // As a double this sum is slightly more than 0.3. The exact comparison below therefore fails
    // if the value takes a detour through a rounded text.
    question.min = 0.1 + 0.2;
    question.resolution = 0.07;
    question.max = -2.5e-20;
    Confirm(question, [](const User& user) {
        EXPECT_EQ(user.TextOf("inc"), "0.07");
        // Exponents are shown with three digits, so e-20 appears as e-020.
        EXPECT_EQ(user.TextOf("max"), "-2.5e-020");
        user.Enter("max", "0.3");
        user.Enter("texts", " a \n\nb");
    });
    EXPECT_EQ(question.label.Text(), "one\ntwo");
    EXPECT_EQ(question.min, 0.1 + 0.2);
    EXPECT_EQ(question.max, 0.3);
    // The raw text keeps its blanks and its empty line, with each line break stored as a carriage
    // return and a line feed. The options are derived from it: " a " is trimmed to "a", the empty
    // line is skipped and "b" follows.
    EXPECT_EQ(question.optionsText, " a \r\n\r\nb");
    EXPECT_THAT(question.options, testing::ElementsAre("a", "b"));
}

TEST_F(DialogRulesTest, EachDialogOffersItsTables) {
    // The node is taken by value, so each call gets a fresh one of its own type. The script leaves
    // the dialog open and Play cancels it.
    const auto offered = [&](auto node) {
        QStringList names;
        Open(node, [&](const User& user) {
            const auto& list = dynamic_cast<QComboBox&>(user.Control("table"));
            for (int index = 0; index < list.count(); ++index) {
                names.append(list.itemText(index));
            }
        });
        return names.join(' ').toStdString();
    };
    // The names come in the order of the list, so this checks the order as well as the selection.
    // "offers" stands last because the fixture adds it to the standard tables.
    EXPECT_EQ(offered(QIVProgram()), "globals subjects summary contracts session logfile offers");
    EXPECT_EQ(offered(QIVPlotGraph()), "contracts offers");
    EXPECT_EQ(offered(QIVPlotInput()), "subjects contracts offers");
}

// Buttons are numbered from 0, and in these two groups number 0 stands for true, unlike the usual
// reading of 0 as false.
TEST_F(DialogRulesTest, TheFirstButtonMeansTrueForRowsAndForTheXAxis) {
    QIVGridWindow grid;
    Confirm(grid, [](const User& user) { user.Click("fieldsinrows0"); });
    EXPECT_TRUE(grid.fieldsInRows);

    QIVPlotAxis axis;
    // An untouched axis already has the first button checked, so here it is enough to look.
    Open(axis, [](const User& user) { EXPECT_TRUE(user.IsChecked("axis0")); });
}

// The entry fields are visible only while "input" is checked. Hiding them must not reset them,
// since a user may switch the box off and on again.
TEST_F(DialogRulesTest, AnItemHidesItsEntryFieldsButKeepsTheirValues) {
    QIVInfoItem item;
    Confirm(item, [](const User& user) {
        const QString entryFields = "min max showdefault emptyallowed defaultvalue";
        EXPECT_EQ(Those(user, &User::IsShown, entryFields), "");
        user.Click("input");
        EXPECT_EQ(Those(user, &User::IsShown, entryFields), entryFields.toStdString());
        user.Enter("min", "3");
        // The second click hides the fields again before OK, and the 3 entered in between is still
        // stored.
        user.Click("input");
    });
    EXPECT_EQ(item.min.Text(), "3");
}

TEST_F(DialogRulesTest, AButtonKeepsItsOwnColourUntilAnotherIsChosen) {
    QIVContractButton button;
    // Both flags at once are a state that the radio buttons can't express. The dialog shows it as
    // leavestage2, and OK settles it by clearing terminateStage.
    button.terminateStage = button.doNotTerminateStage = button.specialButtonColor = true;
    button.buttonColor = 255;
    Confirm(button, [](const User& user) {
        EXPECT_EQ(Those(user, &User::IsChecked, "leavestage2 color1"), "leavestage2 color1");
    });
    // The colour 255 survives OK although color1 is shown as checked, because nobody clicked a
    // colour button.
    EXPECT_EQ(button.buttonColor, 255);
    EXPECT_FALSE(button.terminateStage);

    Confirm(button, [](const User& user) {
        // color1 is already checked at this point. The click still counts as a choice and replaces
        // 255 with the button's own colour, so the dialog can't rely on the check moving from one
        // button to another.
        user.Click("color1");
        user.Click("leavestage1");
    });
    EXPECT_EQ(button.buttonColor, 13158600);
    EXPECT_TRUE(button.terminateStage && !button.doNotTerminateStage);

    Confirm(button, [](const User& user) { user.Click("color2"); });
    // The last click decides. After color1 and then color0 the special colour is off, and the
    // 13158600 that belongs to color1 is not left behind.
    Confirm(button, [](const User& user) {
        user.Click("color1");
        user.Click("color0");
    });
    EXPECT_EQ(button.buttonColor, 5921535);
    EXPECT_FALSE(button.specialButtonColor);
}

TEST_F(DialogRulesTest, TheStartRulesOfAStageExcludeEachOther) {
    QIVStage stage;
    // A new stage doesn't start by condition, so this text has no visible field. Confirming
    // without a change must keep it all the same.
    stage.startCondition = "kept but unused";
    Confirm(stage, [](const User& user) {
        EXPECT_EQ(Those(user, &User::IsShown, "startConditionStr singleentrycontinuation"), "");
    });
    EXPECT_EQ(stage.startCondition.Text(), "kept but unused");

    // Walks through the dependencies in one session: "singleentry" comes first, because the
    // continuation box is hidden until then. Checking the continuation leaves start mode 1 chosen
    // and the condition empty, and choosing mode 2 unchecks the continuation and shows the
    // condition.
    Confirm(stage, [](const User& user) {
        user.Click("singleentry");
        user.Click("singleentrycontinuation");
        EXPECT_TRUE(user.IsChecked("startmode1"));
        EXPECT_EQ(user.TextOf("startConditionStr"), "");
        user.Click("startmode2");
        EXPECT_FALSE(user.IsChecked("singleentrycontinuation"));
        EXPECT_TRUE(user.IsShown("startConditionStr"));
        // Checking the continuation again leads away from mode 2, and switching "singleentry" off
        // then takes the continuation with it.
        user.Click("singleentrycontinuation");
        user.Click("singleentry");
        // Enter sets the text even in a hidden field. As the start no longer depends on a
        // condition, OK stores an empty one instead of "dropped".
        user.Enter("startConditionStr", "dropped");
    });
    // All three are false because the start mode remains at 1 after the two boxes are off. It
    // doesn't fall back to waiting for all.
    EXPECT_FALSE(stage.startWaitForAll || stage.singleEntry || stage.singleEntryContinuation);
    EXPECT_TRUE(stage.startCondition.IsEmpty());
}

TEST_F(DialogRulesTest, TheKeyboardChoosesAndConfirms) {
    QIVDatabaseInfo table;
    EXPECT_TRUE(Open(table, [](const User& user) {
        // Keys go to the focused widget, which needs an active window. A failed ASSERT leaves only
        // the script; Play then cancels the dialog and the EXPECT_TRUE around Open fails too.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&user.dialog, kGuiPatienceMs));
        QTest::keyClicks(user.dialog.focusWidget(), "bids");
        // The check comes before each key, so "uses" has to stay hidden until the last Down has
        // been handled. Tab leaves the name for the next control, and the two Downs move the
        // choice on to the session lifetime. The focused widget is asked for anew each time
        // because the keys move the focus.
        for (const auto key : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down}) {
            EXPECT_FALSE(user.IsShown("uses"));
            QTest::keyClick(user.dialog.focusWidget(), key);
        }
        EXPECT_TRUE(user.IsShown("uses"));
        QTest::keyClick(user.dialog.focusWidget(), Qt::Key_Return);
    }));
    EXPECT_EQ(table.name, "bids");
    EXPECT_EQ(table.lifetime, TableLifetime::Session);

    QIVProgram program;
    EXPECT_TRUE(Open(program, [](const User& user) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&user.dialog, kGuiPatienceMs));
        QWidget* text = &user.Control("program");
        text->setFocus();
        EXPECT_TRUE(QFontInfo(text->font()).fixedPitch());
        // In the program field Return and Tab are text and neither confirm nor move the focus,
        // which is why confirming takes Ctrl+Return. The typed return is stored as a carriage
        // return and a line feed, followed by the tab.
        QTest::keyClicks(text, "a=1;\r\t");
        QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    }));
    EXPECT_EQ(program.program.Text(), "a=1;\r\n\t");
}

// A standard table can be opened, but its name, lifetime and execution are fixed. The controls
// stay clickable and jump back at once, so all checks run while the dialog is still open.
TEST_F(DialogRulesTest, AStandardTableTakesBackEveryChoice) {
    QIVDatabaseInfo table(strGlobals);
    Confirm(table, [](const User& user) {
        user.Enter("name", "other");
        user.Click("lifetime2");
        user.Click("execute1");
        // Both buttons of each pair are asked about, to prove that the clicked ones went off and
        // the first ones came back on.
        EXPECT_EQ(Those(user, &User::IsChecked, "lifetime0 lifetime2 execute0 execute1"),
                  "lifetime0 execute0");
        EXPECT_EQ(user.TextOf("name"), strGlobals);
        EXPECT_FALSE(user.IsShown("uses"));
    });
}

TEST_F(DialogRulesTest, AnAspectRatioIsOnlyMaintainedWhileResizing) {
    QIVMultimediaWindow box;
    Open(box, [](const User& user) {
        EXPECT_FALSE(user.IsEnabled("maintainaspectratio"));
        // The last click switches "enlargetofit" off again. "shrinktofit" is still on, and one
        // kind of resizing is enough to keep the aspect ratio box checked.
        for (const char* control : {"enlargetofit", "shrinktofit", "maintainaspectratio", "enlargetofit"}) {
            user.Click(control);
        }
        EXPECT_TRUE(user.IsChecked("maintainaspectratio"));
        // With the last kind of resizing gone, the box is both unchecked and disabled, so no stale
        // true can be stored.
        user.Click("shrinktofit");
        EXPECT_FALSE(user.IsChecked("maintainaspectratio") || user.IsEnabled("maintainaspectratio"));
    });

    QIVPlotRect rect;
    // Resizing and centring are on together here, which clicks alone don't lead to. On opening,
    // all three boxes are therefore enabled, and the exclusion sets in with the first click.
    rect.resizeToFit = rect.maintainAspectRatio = rect.centered = true;
    Confirm(rect, [](const User& user) {
        const auto enabled = [&] {
            return Those(user, &User::IsEnabled, "resizetofit maintainaspectratio centered");
        };
        EXPECT_EQ(enabled(), "resizetofit maintainaspectratio centered");
        // With resizing off, the aspect ratio has no meaning, and the centring that is still on
        // blocks resizing. Only "centered" can be clicked until it is off too.
        user.Click("resizetofit");
        EXPECT_EQ(enabled(), "centered");
        user.Click("centered");
        EXPECT_EQ(enabled(), "resizetofit centered");
        user.Click("resizetofit");
        EXPECT_EQ(enabled(), "resizetofit maintainaspectratio");
    });
    // Switching resizing back on enabled the aspect ratio box but didn't check it again, so the
    // value lost with the first click stays false.
    EXPECT_FALSE(rect.maintainAspectRatio || rect.centered);
}

TEST_F(DialogRulesTest, TheEventOfAPlotInputLimitsItsAction) {
    QIVPlotInput input;
    // Dragging is the action that event2 and event4 don't offer, so choosing either forces the
    // dialog to pick another.
    input.action = PlotInputAction::Drag;
    Confirm(input, [](const User& user) {
        const auto shown = [&] { return Those(user, &User::IsShown, "key table xvariable dragsnapx"); };
        const auto enabled = [&] { return Those(user, &User::IsEnabled, "action0 action1 action2"); };
        EXPECT_EQ(shown(), "dragsnapx");
        EXPECT_EQ(enabled(), "action0 action1 action2");
        // event2 disables action2, the one in use. The choice moves to an enabled action, and the
        // fields shown change from those of dragging to key, table and variable.
        user.Click("event2");
        EXPECT_EQ(shown(), "key table xvariable");
        EXPECT_EQ(enabled(), "action0 action1");
        // Leading blanks are skipped and only the first remaining character counts, so "   ab"
        // gives 'a'.
        user.Enter("key", "   ab");
        user.Click("alt");
        // event4 hides the key field again, yet the key and the modifier set before are still
        // stored, as the checks after OK show.
        user.Click("event4");
        EXPECT_EQ(shown(), "xvariable");
        EXPECT_EQ(enabled(), "action1");
    });
    EXPECT_EQ(input.action, PlotInputAction::Select);
    EXPECT_EQ(input.key, 'a');
    EXPECT_EQ(input.keyModifiers, 2);

    // Clearing the field stores a blank as the key. The field is hidden under the current event,
    // but Enter reaches it anyway.
    Confirm(input, [](const User& user) { user.Enter("key", ""); });
    EXPECT_EQ(input.key, ' ');

    // As an imported file may have it: the action stays until another event is chosen.
    QIVPlotInput imported;
    imported.event = PlotInputEvent::MouseEnter;
    Open(imported, [](const User& user) {
        EXPECT_EQ(Those(user, &User::IsShown, "key table xvariable dragsnapx"), "table xvariable");
        EXPECT_EQ(Those(user, &User::IsEnabled, "action0 action1 action2"), "action1");
        // action0 is checked and disabled at once: opening the dialog corrects nothing. event0
        // allows action0 and leaves it alone; event3 doesn't, and so moves the choice to action1.
        EXPECT_TRUE(user.IsChecked("action0"));
        user.Click("event0");
        EXPECT_TRUE(user.IsChecked("action0"));
        user.Click("event3");
        EXPECT_TRUE(user.IsChecked("action1"));
    });
}

TEST_F(DialogRulesTest, AQuestionShowsTheFieldsOfItsType) {
    // For each type: without "Input" and "Wide", and with both.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"input inc", "input emptyallowed min max inc"},
        {"input", "input emptyallowed numtextlines"},
        {"input texts", "input emptyallowed texts"},
        {"input min max inc spacearoundmiddleradiobutton",
         "input emptyallowed texts min max inc spacearoundmiddleradiobutton"},
        {"input texts", "input emptyallowed texts"},
        {"input texts", "input emptyallowed texts"},
        {"input min max inc", "input emptyallowed texts min max inc"},
        {"input min max inc", "input emptyallowed texts min max inc"},
        {"texts", "texts"},
    };
    QIVQuesterItem question;
    // The loop relies on both boxes being off at the start, since it toggles them and never sets
    // them outright.
    question.input = false;
    Open(question, [&](const User& user) {
        // Notes the visible fields first and only then flips both boxes. Two calls per type show
        // it without and with them, and leave both off for the next type.
        const auto shownAndToggle = [&] {
            const std::string shown =
                Those(user, &User::IsShown,
                      "input emptyallowed texts min max inc numtextlines spacearoundmiddleradiobutton");
            // For the last type "input" is hidden, but it still has to be clicked to keep the
            // toggling in step.
            user.Click("input");
            user.Click("longformat");
            return shown;
        };
        // The position in the list is the number of the type button, so a new type needs its entry
        // at the matching place.
        for (int type = 0; type < std::ssize(expected); ++type) {
            user.Click(QString("type%1").arg(type));
            EXPECT_EQ(shownAndToggle(), expected[type].first) << type;
            EXPECT_EQ(shownAndToggle(), expected[type].second) << type;
        }
    });
}

TEST_F(DialogRulesTest, ASlideCountsFramesInASynchronisedShow) {
    QIVSlideShowWindow show;
    const QIVSlideSequence sequence;
    // The dialog finds the show through the ancestors, which are pointers. Setting `vsync` after
    // the first round is therefore enough for the second dialog to count in frames.
    place.ancestors = {&show, &sequence};
    for (const char* unit : {"seconds", "frames"}) {
        QIVSlide slide;
        Open(slide,
             [&](const User& user) { EXPECT_EQ(user.dialog.findChildren<QLabel*>().back()->text(), unit); });
        show.vsync = true;
    }
}

TEST_F(DialogRulesTest, ChoosersStartFromTheirFieldAndWriteBackToIt) {
    QIVPlotText text;
    Confirm(text, [](const User& user) {
        // The fixture gives "Known" the value 1, so the chooser has to evaluate the expression to
        // start at full red, 255.
        user.Enter("textcolor", "rgb(Known,0,0)");
        {
            // This handler lives in its own block, so it is gone before the next one is set up.
            // Rejecting the chooser must leave the expression in the field, or the second chooser
            // would not start from red.
            const WhenDialogOpens cancel(&QDialog::reject);
            user.Click("textcolorButton");
        }
        const WhenDialogOpens chooseColor([](QDialog& dialog) {
            auto& chooser = dynamic_cast<QColorDialog&>(dialog);
            EXPECT_EQ(chooser.currentColor(), QColor(255, 0, 0));
            // The channels are written back as shares of 255 with two decimals: 128 / 255 is about
            // 0.502 and becomes 0.50, 255 becomes 1.00 and 0 becomes 0.00.
            chooser.setCurrentColor({128, 255, 0});
            chooser.accept();
        });
        user.Click("textcolorButton");
        EXPECT_EQ(user.TextOf("textcolor"), "rgb(0.50,1.00,0.00)");
    });
    EXPECT_EQ(text.textColor.Text(), "rgb(0.50,1.00,0.00)");

    // Takes a family that is installed on the machine at hand, as a fixed name might be missing
    // and be replaced by another.
    const QString face = QFontDatabase::families(QFontDatabase::Latin).front();
    Confirm(text, [&](const User& user) {
        const WhenDialogOpens chooseFont([&](QDialog& dialog) {
            // Only the face counts, so nothing else is offered but its style and size.
            const auto shown = [&]<class Control>(Control*) {
                return std::ranges::count_if(dialog.findChildren<Control*>(),
                                             [](const QWidget* control) { return control->isVisible(); });
            };
            EXPECT_EQ(shown(static_cast<QCheckBox*>(nullptr)) + shown(static_cast<QComboBox*>(nullptr)), 0);
            dynamic_cast<QFontDialog&>(dialog).setCurrentFont(QFont(face, 30));
            dialog.accept();
        });
        user.Click("fontButton");
    });
    EXPECT_EQ(text.font, face.toStdString());
    // The chooser returned size 30, but only the face goes into the field and the size stays
    // empty.
    EXPECT_TRUE(text.fontSize.IsEmpty());
}

// The rules dialog opens from within the general parameters and stores its result on its own OK.
// Cancelling the outer dialog takes back the fee but not the rules.
TEST_F(DialogRulesTest, ConfirmedBankruptcyRulesCountWhateverBecomesOfTheGeneralParameters) {
    for (const bool confirms : {false, true}) {
        CGenParam parameters;
        const auto edit = [&] {
            return dialogs.EditGeneralParameters(parameters, [](auto&) { return true; });
        };
        Play(edit, [&](const User& user) {
            user.Enter("showupfee", "5");
            // The handler has to exist before the click, because the click returns only after the
            // inner dialog has closed.
            const WhenDialogOpens editRules([](QDialog& dialog) {
                const User rules(dialog);
                rules.Enter("moneyawaytext", "");
                // Clearing the first text alone is refused and the dialog stays open. With the
                // second one empty too, OK goes through.
                EXPECT_FALSE(rules.PressOk());
                rules.Enter("moneyawaynotext", "");
                EXPECT_TRUE(rules.PressOk());
            });
            user.Click("bankruptcyRules");
            if (confirms) {
                user.PressOk();
            }
        });
        EXPECT_EQ(parameters.bancruptRules.moneyAwayText, "");
        // The fee of 5 arrives only when the outer dialog is confirmed; otherwise Play cancels it
        // and the 0 remains.
        EXPECT_EQ(parameters.showUpFee, confirms ? 5 : 0);
    }
}

TEST_F(DialogRulesTest, TheProgramDialogRemembersItsSizeEvenWhenCancelled) {
    QIVProgram program;
    // A stored value of the wrong form must be ignored, so the first opening still works and later
    // replaces it.
    QSettings().setValue("ProgramDialog/WP", QByteArray("damaged"));
    QSize enlarged;
    Open(program, [&](const User& user) {
        const int textHeight = user.Control("program").height();
        enlarged = user.dialog.size() + QSize(20, 50);
        user.dialog.resize(enlarged);
        // The text field takes all of the extra 50 pixels in height, and the other rows keep
        // theirs.
        EXPECT_EQ(user.Control("program").height(), textHeight + 50);
    });
    Open(program, [&](const User& user) { EXPECT_EQ(user.dialog.size(), enlarged); });

    // Eleven numbers: length, flags, show command, two unset positions and the window's rectangle.
    const QByteArray kept = QSettings().value("ProgramDialog/WP").toByteArray();
    // Eleven numbers of four bytes each make 44. The ASSERT also guards the copy below, which
    // would overrun the array if the value were longer.
    ASSERT_EQ(kept.size(), 44);
    std::array<std::int32_t, 11> fields{};
    std::memcpy(fields.data(), kept.constData(), kept.size());
    EXPECT_THAT(std::span(fields).first(7), ElementsAre(44, 0, 1, -1, -1, -1, -1));
    // Entries 7 to 10 are left, top, right and bottom, so the size is the difference of opposite
    // edges.
    EXPECT_EQ(fields[9] - fields[7], enlarged.width());
    EXPECT_EQ(fields[10] - fields[8], enlarged.height());

    const std::array<std::int32_t, 11> placed = {44, 0, 1, -1, -1, -1, -1, 40, 30, 840, 630};
    QSettings().setValue("ProgramDialog/WP", QByteArray(reinterpret_cast<const char*>(placed.data()), 44));
    // The rectangle from (40, 30) to (840, 630) gives a width of 840 - 40 = 800 and a height of
    // 630 - 30 = 600.
    Open(program, [&](const User& user) { EXPECT_EQ(user.dialog.geometry(), QRect(40, 30, 800, 600)); });
}

TEST_F(DialogRulesTest, AClassWithoutADialogIsNotEdited) {
    QIVWindow box;
    // EditNode is called without Play on purpose of the check: no dialog may open here, since no
    // script would be there to close it.
    EXPECT_FALSE(dialogs.EditNode(box, place));
}

}  // namespace
}  // namespace murvel::test
