// The examples played to their end, against the payoffs that their README works out.
#include <algorithm>
#include <filesystem>
#include <map>

#include "foundation/scope_guard.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"
#include "messaging/events/questionnaire_events.h"
#include "plotquest/questionnaire/quester.h"
#include "server/run/quester_run.h"
#include "tests/server/run/run_test.h"
#include "tests/support/build_paths.h"
#include "tools/append_files.h"
#include "tools/sbj_tools.h"
#include "tools/separate_tables.h"

namespace murvel::test {
namespace {

// Fixture for whole sessions of the shipped examples. Subjects are indexed from 0 here, while the
// tables, the programs and the payment file number them from 1, so subjects[0] is the one whose
// Subject is 1.
class Examples : public RunTest {
protected:
    // A column of one of the table's blocks in the tables file.
    std::vector<double> Written(std::string_view table, int block, std::string_view variable) {
        std::vector<double> numbers;
        // Both at() and value() fail loudly, so a missing block or a cell that is no number breaks
        // the test instead of shortening the list.
        for (const std::string& cell : Blocks(table).at(block).Column(variable)) {
            numbers.push_back(ParseNumber(cell).value());
        }
        return numbers;
    }

    // Plays the three periods to the end and leaves the session with no treatment running, which
    // the questionnaire that follows in two tests builds on.
    void PlayPublicGoods() {
        StartExample("public_goods");
        // 32 is a wrong answer to the control question, so the subject must still be in the first
        // stage. It then answers again with 8 in the loop below, together with the others.
        Press(0, "Continue", {{"Answer", 32}});
        EXPECT_EQ(States()[0], In(0));
        for (int subject = 0; subject < 4; ++subject) {
            Press(subject, "Continue", {{"Answer", 8}});
        }
        // One array for each period, indexed by subject: a mixed one, then full contributions,
        // then none.
        for (const auto& contributions : {std::array{0, 5, 10, 20}, {20, 20, 20, 20}, {0, 0, 0, 0}}) {
            // The subjects press out of order, so a result that depended on who came first would
            // show up in the payoffs.
            for (const int subject : {2, 0, 3, 1}) {
                Press(subject, "OK", {{"Contribution", contributions[subject]}});
            }
            PressAll("Continue");
        }
    }

    // Takes each subject through the address form, which is form 0, and three question forms.
    // Later checks rely on these values: the last name is the client's name, and the answer to
    // each question is the subject's index, 0 to 3.
    void AnswerQuestionnaire() {
        Start(std::make_shared<QuesterRun>(
            *session, std::make_shared<QIVQuester>(
                          LoadQuestionnaire(BuildFolder() / "examples/closing_questionnaire.smy"))));
        for (int subject = 0; subject < 4; ++subject) {
            CSubjectInfo address;
            address.firstName = "Ann";
            address.lastName = subjects[subject].Name();
            Send(subject, CGESMAdressDone(0, address));
            // A question of each of the three forms.
            for (int form = 1; const char* question : {"Age", "Clear", "Expected"}) {
                // The form number must match the form the subject is on. The address was form 0,
                // so the questions go out as forms 1, 2 and 3.
                CGESMQuesterDone answers(form++, "");
                answers.AddAnswer(question, std::to_string(subject));
                Send(subject, answers);
            }
            // Form 4 is the one after the last question; reaching it shows that each of the four
            // messages was accepted in turn.
            EXPECT_EQ(subjects[subject].view.form, 4);
        }
    }

    void Bid(int subject, double price) {
        const int box = IdOf("Make offer");
        // The box's button has the same name, and follows its one item.
        Send(subject, From<CGESM_PGX_Contract>(subject, box, box + 2, ContractAction::Make,
                                               Record({{"Price", CValueReal(price)}})));
    }

    // Makes an offer and has it accepted at once. A new contract is the last record of the table,
    // so the taker picks the index size - 1, and this must be read after the bid. If the bid were
    // refused, the index would point at an older contract.
    void Trade(int maker, double price, int taker) {
        Bid(maker, price);
        Select(taker, "Other side", "Accept", static_cast<int>(Column("contracts", "Price").size()) - 1);
    }

    // Sends what the first client reports when a plot input is used: the records in scope, and the
    // variables that the input changed, if it changed any.
    void UsePlotObject(std::string_view input, ScopeList scopes, QIVDBModificationArray changes = {}) {
        QIVObArray<QIVPlotObjectInput> objects;
        objects.AddNew(IdOf(input), std::move(scopes));
        Send(0, From<CGESM_PGX_PlotInput>(0, std::move(changes), std::move(objects), true));
    }
};

// Pointwise also requires equal lengths, so a missing subject fails too. The tolerance is for sums
// of decimals that have no exact double.
auto Near(const std::vector<double>& numbers) {
    return testing::Pointwise(testing::DoubleNear(1e-9), numbers);
}

TEST_F(Examples, PublicGoodsAndTheQuestionnaireEndInThePaymentFile) {
    PlayPublicGoods();
    EXPECT_FALSE(IsRunning());
    // The contributions 0, 5, 10 and 20 sum to 35, and the profits fit 20 - contribution + 0.4 *
    // 35: the second subject gets 20 - 5 + 14 = 29. With 20 from each of them it is 0 + 0.4 * 80 =
    // 32.
    EXPECT_THAT(Written("subjects", 0, "Profit"), Near({34, 29, 24, 14}));
    EXPECT_THAT(Written("subjects", 1, "Profit"), Near({32, 32, 32, 32}));
    // The first subject's total is 34 + 32 + 20 = 86, the last 20 being what it keeps when nobody
    // contributes.
    EXPECT_THAT(Written("subjects", 2, "TotalProfit"), Near({86, 81, 76, 66}));
    // The money fits 0.05 for each point plus the show-up fee of 5: 86 * 0.05 + 5 = 9.3.
    EXPECT_THAT(Written("session", 0, "MoneyToPay"), Near({9.3, 9.05, 8.8, 8.3}));

    AnswerQuestionnaire();
    // The session table keeps the exact 9.05, although the payment file below shows 9.10 for the
    // same subject.
    EXPECT_NEAR(subjects[1].Number("session", "MoneyToPay", 0), 9.05, 1e-9);
    EXPECT_THAT(States(), Each(SubjectState::Ready));
    // Payments are rounded to tenths, and the total in the last line adds the rounded amounts:
    // 9.30 + 9.10 + 8.80 + 8.30 = 35.50, where the exact ones would give 35.45.
    EXPECT_THAT(ReadLines(session->Settings().PaymentPath()),
                ElementsAre("Subject\tComputer\tInterested\tName\tProfit\tSignature\tShow-up fee",
                            "1\tc1\tOK\tc1, Ann\t9.30\t\t5.00", "2\tc2\tOK\tc2, Ann\t9.10\t\t5.00",
                            "3\tc3\tOK\tc3, Ann\t8.80\t\t5.00", "4\tc4\tOK\tc4, Ann\t8.30\t\t5.00",
                            testing::HasSubstr("\t35.50\t")));
    EXPECT_EQ(ReadLines(session->Settings().SubjectsPath()).back(), "Expected\t0\t1\t2\t3");
}

using Rows = std::vector<std::map<std::string, std::string>>;

// The filled cells of a table's rows by column name, without the session and the treatment. A header has the
// column "Period", and a row has its table's name in the column of that name.
Rows RowsOf(const std::string& table, const Lines& lines) {
    constexpr std::size_t kFirstColumn = 2;
    Rows rows;
    Lines names;
    for (const std::string& line : lines) {
        const auto fields = Split(line, '\t');
        if (std::ranges::count(fields, "Period") > 0) {
            // Each header replaces the names, so a row is read by the nearest header above it, and
            // blocks with different columns can follow one another. A row ahead of any header
            // would make at() throw.
            names = Lines(fields.begin(), fields.end());
        } else if (std::ranges::count(fields, table) > 0) {
            auto& row = rows.emplace_back();
            for (std::size_t column = kFirstColumn; column < fields.size(); ++column) {
                // Empty cells are left out because a file that holds several tables side by side
                // may pad a row with columns of the others; without this the comparison with the
                // original rows would fail.
                if (!fields[column].empty()) {
                    row[names.at(column)] = fields[column];
                }
            }
        }
    }
    return rows;
}

// Splits the tables file into one file per table, joins the answers to the subjects' rows, and
// appends the results into one file. The rows of that file are then compared with those of the
// original.
TEST_F(Examples, ASessionsFilesGoThroughSeparateJoinAndAppendWithNoValueLost) {
    PlayPublicGoods();
    AnswerQuestionnaire();
    const auto tables = std::filesystem::path(session->Settings().SubjectsPath()).replace_extension(".xls");
    const std::string prefix = tables.stem().string() + "_1_";
    // The tools are given relative names, so the test works inside the session's folder. The
    // former folder is captured before the change below, and the guard restores it even when the
    // ASSERT returns early.
    const ScopeGuard goBack(
        [former = std::filesystem::current_path()] { std::filesystem::current_path(former); });
    std::filesystem::current_path(tables.parent_path());

    SeparateTables(std::array{tables}, SeparateMode::Session);
    // The join writes the "_sbj" file that the next step reads, and itself needs the subjects file
    // from the separation, so the three steps must stay in this order.
    JoinSbjFile(std::array{std::filesystem::path(prefix + "subjects.xls")});
    AppendFiles({.inputs = {prefix + "globals.xls", prefix + "subjects_sbj.xls"}, .output = "all.xls"});

    Rows expected = RowsOf("subjects", ReadLines(tables));
    // Four subjects in three periods.
    ASSERT_EQ(expected.size(), 12U);
    for (auto& row : expected) {
        // What the join is expected to add to each period's row: the client's name and the three
        // answers. The answers were the index of the subject, so subject 3 has "2" in each of
        // them.
        row["client"] = "c" + row.at("Subject");
        row["Age"] = row["Clear"] = row["Expected"] = std::to_string(std::stoi(row.at("Subject")) - 1);
    }
    EXPECT_EQ(RowsOf("subjects", ReadLines("all.xls")), expected);
    const Rows globals = RowsOf("globals", ReadLines(tables));
    EXPECT_EQ(globals.size(), 3U);
    EXPECT_EQ(RowsOf("globals", ReadLines("all.xls")), globals);
}

// The money fits half of the total profit plus 5. The first subject earns 6 + 7 = 13, which gives
// 6.5 + 5 = 11.5.
TEST_F(Examples, Ultimatum) {
    StartExample("ultimatum");
    for (int subject = 0; subject < 4; ++subject) {
        Press(subject, "Continue", {{"Understood", 1}});
    }
    // 1 meets 2 and 3 meets 4.
    Press(0, "OK", {{"Offer", 4}});
    Press(2, "OK", {{"Offer", 1}});
    // The offer has reached the partner's own record, before that partner answers.
    EXPECT_EQ(subjects[1].Own("Offer"), 4);
    Press(1, "Accepted", {{"Accepted", 1}});
    Press(3, "Accepted", {{"Accepted", 0}});
    PressAll("Continue");
    // 1 meets 4 and 3 meets 2.
    Press(2, "OK", {{"Offer", 5}});
    // The offers of the second period arrive in the reverse order, which must not change who meets
    // whom.
    Press(0, "OK", {{"Offer", 3}});
    Press(1, "Accepted", {{"Accepted", 1}});
    Press(3, "Accepted", {{"Accepted", 1}});
    PressAll("Continue");

    // An accepted offer of 4 leaves 6 for the proposer and 4 for the responder. The refused offer
    // of 1 leaves both of the other pair with 0.
    EXPECT_THAT(Written("subjects", 0, "Profit"), Near({6, 4, 0, 0}));
    EXPECT_THAT(Written("subjects", 1, "Profit"), Near({7, 5, 5, 3}));
    EXPECT_THAT(Written("session", 0, "MoneyToPay"), Near({11.5, 9.5, 7.5, 6.5}));
}

// Two buyers and two sellers trade for two periods. Subjects 1 and 2 earn their value less the
// price, subjects 3 and 4 the price less their cost.
TEST_F(Examples, DoubleAuction) {
    StartExample("double_auction");
    PressAll("Continue");
    // The first buyer's value for a first unit is 90, as its profit below shows, so a bid of 91
    // must not enter the table.
    Bid(0, 91);
    EXPECT_THAT(Column("contracts", "Price"), IsEmpty());
    Trade(2, 50, 0);
    // The contract at 50 is already taken. The second buyer's late attempt must change nothing,
    // and its profit of 80 - 60 comes from the next trade alone.
    Select(1, "Other side", "Accept", 0);
    Trade(1, 60, 3);
    Send(3, From<CGESM_PGX_Chat>(3, IdOf("Chat"), Record({{"Words", CValueString("More?")}})));
    EXPECT_EQ(subjects[0].Number("chat", "Sender", 0), 4);
    // After its first purchase the buyer's limit moves from 90 to the value of its second unit,
    // 75.
    EXPECT_EQ(subjects[0].Own("Limit"), 75);
    // Time ends the trading of the first period, whereas the second ends when the subjects stop by
    // themselves.
    AdvanceSeconds(122);
    PressAll("Continue");

    // The first buyer and the first seller trade all their units, and the other two one each.
    Trade(0, 40, 2);
    Trade(0, 50, 2);
    Trade(2, 60, 0);
    Trade(3, 45, 1);
    for (int subject = 0; subject < 4; ++subject) {
        Send(subject, From<CGESM_PGX_Contract>(subject, 70, IdOf("Own trades"), IdOf("Stop trading"),
                                               ContractAction::NoSelect));
    }
    PressAll("Continue");

    EXPECT_THAT(Written("subjects", 0, "Profit"), Near({90 - 50, 80 - 60, 50 - 30, 60 - 40}));
    // The first buyer's units are worth 90, 75 and 60 and cost it 40, 50 and 60, which gives 50 +
    // 25 + 0. The first seller's units cost 30, 45 and 60 and fetch the same prices.
    EXPECT_THAT(Written("subjects", 1, "Profit"), Near({50 + 25 + 0, 35, 10 + 5 + 0, 5}));
    EXPECT_THAT(Written("session", 0, "MoneyToPay"), Near({10.75, 7.75, 6.75, 6.25}));
}

TEST_F(Examples, SlideTask) {
    StartExample("slide_task");
    Press(0, "Start");
    struct Guess {
        double x, y;
        int colourRecord;
    };
    // Right in the practice, then 1 away in the wrong colour, then 3 away in the right one.
    for (const Guess guess : {Guess{4, 3, 0}, {-6, 3, 0}, {0, -5, 2}}) {
        AdvanceSeconds(5 + 2);
        Press(0, "Done");
        // The click lands between whole numbers, and 8.7 becomes a guess of 9. The drag that
        // follows replaces this guess, so the profits depend on the dragged position.
        Press(0, "Click", {{"ClickX", 9.2}, {"ClickY", 8.7}});
        EXPECT_EQ(subjects[0].Own("GuessY"), 9);
        UsePlotObject(
            "Drag", {{"globals", 0}, {"subjects", 0}},
            {{"subjects", "SnapX", 0, CValueReal(guess.x)}, {"subjects", "SnapY", 0, CValueReal(guess.y)}});
        Press(0, "Done");
        // The colour is chosen by the record of the colours table that is in scope, with no
        // variable changed by the client.
        UsePlotObject("Choose", {{"globals", 0}, {"subjects", 0}, {"colours", guess.colourRecord}});
        Press(0, "Continue");
    }
    Press(0, "OK");

    EXPECT_THAT(Written("subjects", 0, "Profit"), Near({15}));
    // The practice period shows a profit of 15 but adds nothing to the total, so only the two
    // later periods count for the money.
    EXPECT_THAT(Written("subjects", 0, "TotalProfit"), Near({0}));
    EXPECT_THAT(Written("subjects", 1, "Profit"), Near({10}));
    EXPECT_THAT(Written("subjects", 2, "Profit"), Near({10}));
    EXPECT_THAT(Written("session", 0, "MoneyToPay"), Near({9}));
}

}  // namespace
}  // namespace murvel::test
