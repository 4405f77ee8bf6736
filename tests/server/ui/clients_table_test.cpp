/*
 * Works the table of a session's clients with the mouse and checks three things: the rows shown,
 * the messages raised and the calls that reach the game. Row 0 holds the headings and the number
 * of connected clients. The slots follow from row 1, so slot n of the session is row n + 1, and
 * below them come the spare clients. Changes reach the table with a delay, so a test reads the
 * rows, which lets that delay pass, before it aims at a cell.
 */
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "server/ui/bankruptcy_dialog.h"
#include "server/ui/connection_view.h"
#include "tests/platform/support/modal_script.h"
#include "tests/server/session_fixture.h"
#include "tests/server/ui/support/grid_user.h"

namespace murvel::test {
namespace {

constexpr int kName = CConnectionsDoc::NameColumn;
constexpr int kState = CConnectionsDoc::StateColumn;

class ClientsTableTest : public SessionFixture {
protected:
    // GridUser sends its events to the native window, which a widget has only once it is shown.
    ClientsTableTest() { view.show(); }

    std::vector<std::string> Rows() {
        // Lets a pending refresh happen. This also moves the subjects' clocks on, though by too
        // little to change the numbers expected here.
        world.loop.Advance(LiveTableView::kRestTime);
        return user.Rows();
    }

    std::string Names() {
        std::string names;
        for (const std::string& row : Rows()) {
            names += row.substr(0, row.find('|')) + ";";
        }
        return names;
    }

    void DragNames(int first, int last, int target) {
        // Brings the table up to date, so that the mouse meets the rows that the test means.
        Rows();
        user.Select({first, kName}, {last, kName});
        // The press falls on a selected cell and so drags the whole block, whose first row lands
        // on the target.
        user.DragCells({first, kName}, {target, kName});
    }

    // Must stand before the user, which keeps a reference to it.
    CConnectionView view{*session};
    GridUser user{view};
};

TEST_F(ClientsTableTest, ShowsTheSlotsAndThenTheSpareClients) {
    EXPECT_THAT(Rows(), ElementsAre("0 clients|state|time"));
    Connect(1);
    world.dialogs.answers = {true};
    // One client is too few for two slots, so both stay empty and c1 is listed below them as a
    // spare.
    StartGame(2);
    EXPECT_THAT(Rows(), ElementsAre("1 client|state|time", "|NOSTATE|-", "|NOSTATE|-", "c1||"));

    Connect(2);
    session->State().StateNames().SetStateName(SubjectState::Stage1, "Offer");
    session->Clocks().StartClock(Player(1), {.seconds = 30});
    // The client keeps its slot and shows in parentheses, but the heading no longer counts it.
    subjects[0].Disconnect();
    EXPECT_THAT(Rows(), ElementsAre("2 clients|state|time", "(c1)|Offer|-", "c2|Offer|31", "c3||"));

    // It is now the last of the connections, and must not stand in for the spare one.
    subjects[0].Connect();
    AdvanceSeconds(2);
    EXPECT_THAT(Rows(), ElementsAre("3 clients|state|time", "c1|Offer|-", "c2|Offer|29", "c3||"));
}

TEST_F(ClientsTableTest, DraggedNamesChangeWhoBecomesWhichSubject) {
    Connect(4);
    DragNames(4, 4, 1);
    EXPECT_EQ(Names(), "4 clients;c4;c1;c2;c3;");
    // Takes c4 and c1 out and puts them back from row 3 on, behind c2 and c3.
    DragNames(1, 2, 3);
    EXPECT_EQ(Names(), "4 clients;c2;c3;c4;c1;");

    user.Select({1, kName}, {1, kName});
    // A drop in another column moves nothing, so the order from above decides who gets which slot.
    user.DragCells({1, kName}, {2, kState});
    StartGame(4);
    EXPECT_EQ(Player(0).GetName(), "c2");
    EXPECT_EQ(Player(3).GetName(), "c1");
}

TEST_F(ClientsTableTest, OnlySpareClientsCanBeDraggedAndOnlyIntoFreeSlots) {
    BeginSession(3);
    Connect(3);
    subjects[0].Disconnect();
    subjects[1].Disconnect();
    // Three refusals: c3 holds a slot and may go neither to a free one nor among the spares, and
    // the spare c4 may not take the slot of c3.
    DragNames(3, 3, 1);
    DragNames(3, 3, 5);
    DragNames(4, 4, 3);
    EXPECT_EQ(Names(), "4 clients;(c1);(c2);c3;c4;c5;c6;");
    EXPECT_THAT(game->TakeCalls(), IsEmpty());

    // The spares c4 and c5 replace the two disconnected clients, whose names disappear. As the
    // second of the block, c5 becomes subject 1.
    DragNames(4, 5, 1);
    EXPECT_EQ(Names(), "4 clients;c4;c5;c3;c6;");
    EXPECT_THAT(game->TakeCalls(), ElementsAre("Restore 0", "Restore 1"));
    EXPECT_EQ(subjects[4].view.subject, 1);
}

TEST_F(ClientsTableTest, DiscardsExactlyTheSelectedClients) {
    BeginSession(2);
    Connect(3);
    Rows();
    // Only cells in the name column pick clients, so a selection of states alone counts as none.
    user.Select({1, kState}, {5, kState});
    view.DiscardClients();
    EXPECT_THAT(TakeMessages(), ElementsAre("To disconnect a client, select it first in the table."));

    // Covers c2, c3 and c4. The first has a slot and stays in it as disconnected, while the two
    // spares leave the table.
    user.Select({2, kName}, {4, kState});
    view.DiscardClients();
    EXPECT_EQ(Names(), "2 clients;c1;(c2);c5;");
    EXPECT_FALSE(subjects[3].IsConnected());
    EXPECT_TRUE(subjects[4].IsConnected());
}

TEST_F(ClientsTableTest, LeaveStageTakesTheSlotsWhoseStatesAreSelected) {
    BeginSession(3);
    Connect(1);
    Rows();
    user.Select({1, kName}, {3, kName});
    view.LeaveStage();
    user.Select({4, kState}, {4, kState});
    view.LeaveStage();
    const char* hint = "If you want a client to proceed, first select an active state in the table.";
    EXPECT_THAT(TakeMessages(), ElementsAre(hint, hint));

    // Row 4 is a spare client without a state and is passed over. Rows 2 and 3 are subjects 1 and
    // 2.
    user.Select({2, kState}, {4, kState});
    view.LeaveStage();
    EXPECT_THAT(game->TakeCalls(), ElementsAre("Leave 1", "Leave 2"));
}

TEST_F(ClientsTableTest, ADoubleClickOnABankruptcyAnswerAsksHowToGoOn) {
    BeginSession(2);
    game->treatment.GetRole(1).text = "Seller";
    session->State().SetPlayerState(Player(0), SubjectState::BancruptMoreAsk);
    session->State().SetPlayerState(Player(1), SubjectState::BancruptMoreYes);
    Rows();
    // Either would block if it opened the dialog.
    user.DoubleClick({1, kState});
    user.DoubleClick({2, kName});

    // The handler has to be in place before the double click, which does not return while the
    // dialog is open. A decision needs both a choice and Return.
    const auto answer = [&](bool choose, Qt::Key key) {
        const WhenDialogOpens experimenter([&](QDialog& dialog) {
            EXPECT_THAT(dialog.findChildren<QLabel*>(),
                        Contains(testing::Property(&QLabel::text, "c2/Seller")));
            dialog.findChild<QRadioButton*>()->setChecked(choose);
            QTest::keyClick(&dialog, key);
        });
        user.DoubleClick({2, kState});
        Settle();
        return game->TakeCalls();
    };
    EXPECT_THAT(answer(false, Qt::Key_Return), IsEmpty());
    EXPECT_THAT(answer(true, Qt::Key_Escape), IsEmpty());
    EXPECT_THAT(answer(true, Qt::Key_Return), ElementsAre("Decide 1"));
}

TEST_F(ClientsTableTest, TheBankruptcyDialogWantsANumberAndPassesItOn) {
    CBancruptContinuationDialog dialog("c1", nullptr);
    dialog.show();
    const QList<QRadioButton*> choices = dialog.findChildren<QRadioButton*>();
    auto* amount = dialog.findChild<QLineEdit*>();
    choices[0]->click();
    // Parsers such as strtod take "inf" and "nan" for numbers, so these need a refusal of their
    // own.
    for (const char* text : {"", "12,5", "ten", "inf", "nan"}) {
        amount->setText(text);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << text;
        EXPECT_THAT(TakeMessages(), ElementsAre("Please enter a number."));
    }

    amount->setText("12.3");
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Decision()->choice, BankruptcyDecision::Choice::SubjectContinues);
    EXPECT_EQ(dialog.Decision()->amount, 12.3);
    // The decision follows the buttons even after the dialog has closed.
    choices[1]->click();
    EXPECT_EQ(dialog.Decision()->choice, BankruptcyDecision::Choice::OtherSubjectContinues);
}

}  // namespace
}  // namespace murvel::test
