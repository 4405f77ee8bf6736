// What is left when the real program is killed in the middle of a session that never pauses.
#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <tuple>

#include <gmock/gmock.h>

#include "foundation/io/file.h"
#include "server/files/game_safe.h"
#include "tests/apps/sorvane/support/real_session.h"
#include "tests/apps/sorvane/support/test_workplace.h"

namespace murvel::test {
namespace {

constexpr int kSubjects = 4;
// Pay copies the bid into Profit and sums the bids of the period, so the expected tables can be
// computed from BidOf() alone. The 500 periods leave the session far from its end when the kill
// comes.
constexpr std::string_view kTreatment = R"(treatment "" {
    background {
        numsubjects = 4; numgroups = 1; numpracticeperiods = 0; numactualperiods = 500;
    }
    stage "Bid" {
        timeout = 3600;
        screen action { standardbox "Form" { item { variable = Bid; input = TRUE; min = 0; max = 9999; format = "1"; } } }
    }
    stage "Pay" {
        program { table = subjects; do {Profit = Bid; Participate = 0;} }
        program { table = summary; do {Sum = subjects.sum(Bid);} }
    }
})";

// No two answers of a session are alike.
int BidOf(int period, int subject) {
    // Periods and subjects count from 0. Period 0 gives the bids 1 to 4 and period 1 gives 5 to 8.
    // The last of 500 periods ends at 2000, within the input's maximum of 9999.
    return 1 + kSubjects * period + subject;
}

int TotalAfter(int periods, int subject) {
    // A subject's bids rise by the same step each period, so their sum is the count times the mean
    // of the first and last. Subject 1 bids 2, 6 and 10 in three periods: 3 * (2 + 10) / 2 = 18.
    // Zero periods give 0.
    return periods * (BidOf(0, subject) + BidOf(periods - 1, subject)) / 2;
}

// The kill comes so many microseconds after so many answers have been sent.
using Moment = std::tuple<int, int>;

class CrashTest : public testing::TestWithParam<Moment>, public RealSession {
protected:
    // Each subject answers from its own event handler, so the session runs on by itself until
    // Follow() kills the program. The loss of all connections is the sign that it is gone.
    void PlayUntilKilled() {
        LaunchTreatmentText(kTreatment);
        Connect(kSubjects);
        for (ScriptedSubject& subject : subjects) {
            subject.onEvent = [this, &subject](const CGameEvent& event) { Follow(subject, event); };
        }
        WaitUntil([this] { return std::ranges::none_of(subjects, &ScriptedSubject::IsConnected); });
        // A lower count means that the connections were lost before the planned kill, and the
        // files would prove nothing.
        ASSERT_GE(m_answers, std::get<0>(GetParam())) << "It ended by itself.";
    }

    // Compares what the clients saw acknowledged with what the file recorded as received. Each
    // recorded bid must also fit its period and sender.
    void ExpectAcknowledgedAnswersInGameSafe() const {
        std::set<int> recorded;
        GameSafeReader gameSafe(FileEndingIn(".gsf"));
        while (const std::optional<GameSafeRecord> record = gameSafe.ReadRecord()) {
            const auto* answer = dynamic_cast<const CGESM_PGX_StageDone*>(record->event.get());
            if (answer != nullptr && record->tag == kReceivedTag) {
                EXPECT_EQ(answer->changes.at(0).value->GetNumber(), BidOf(answer->period, answer->source));
                recorded.insert(BidOf(answer->period, answer->source));
            }
        }
        // A superset is enough, since the kill may fall between recording an answer and the
        // arrival of its acknowledgement.
        EXPECT_THAT(recorded, testing::IsSupersetOf(m_acknowledged));
    }

    // Returns how many periods the file holds in full. The crash may have cut one more short.
    int ExpectEarlierPeriodsInTablesFile() const {
        // The count is also the index of the period whose block is being checked, so the blocks
        // must come in order from period 0.
        int periods = 0;
        for (const TableBlock& block : Blocks("subjects")) {
            const std::vector<std::string> totals = block.Column("TotalProfit");
            if (std::ssize(totals) < kSubjects) {
                break;
            }
            for (int subject = 0; subject < kSubjects; ++subject) {
                EXPECT_EQ(block.Column("Bid")[subject], std::to_string(BidOf(periods, subject)));
                EXPECT_EQ(totals[subject], std::to_string(TotalAfter(periods + 1, subject)));
            }
            ++periods;
        }
        // The latest period seen by a client counts from 0, so it equals the number of periods
        // before it. A client that saw period 2 demands two full blocks. One more may be there, if
        // the kill came before any client heard of the next period.
        EXPECT_GE(periods, m_latestPeriod);
        return periods;
    }

    void ExpectReloadToBringBack(int periods) const {
        // The database file names the tables file before the first period goes into it.
        if (ReadLines(folder / kDatabaseFileName).at(0).empty()) {
            EXPECT_EQ(periods, 0);
        }
        TestWorkplace next;
        // Only the database file goes to the new folder. The tables file stays where the killed
        // program left it.
        next.folder.Write(kDatabaseFileName, folder.Read(kDatabaseFileName));
        next.Connect(kSubjects);
        next.Choose("Run > Reload database");
        EXPECT_THAT(next.TakeMessages(), testing::IsEmpty());
        // Reloading brings back the tables but does not resume the treatment.
        EXPECT_FALSE(next.session->Runs().GetCurrentGame());

        for (int subject = 0; subject < kSubjects; ++subject) {
            EXPECT_EQ(next.Number("session", "Subject", subject), subject + 1);
            // Without a full period there are no totals or bids to compare.
            if (periods > 0) {
                EXPECT_EQ(next.Number("subjects", "TotalProfit", subject), TotalAfter(periods, subject));
                EXPECT_EQ(next.subjects[subject].Own("Bid"), BidOf(periods - 1, subject));
            }
        }
        for (int period = 0; period < m_latestPeriod; ++period) {
            // The bids of a period are consecutive, so period 0 gives 4 * (1 + 4) / 2 = 10, which
            // is 1 + 2 + 3 + 4.
            EXPECT_EQ(next.Number("summary", "Sum", period),
                      kSubjects * (BidOf(period, 0) + BidOf(period, kSubjects - 1)) / 2);
        }
    }

private:
    void Follow(ScriptedSubject& subject, const CGameEvent& event) {
        const SubjectView& view = subject.view;
        m_latestPeriod = std::max(m_latestPeriod, view.period);
        if (Is<CGESM_PGX_StageDone>(event)) {
            // A StageDone event that reaches the client is taken as the acknowledgement of its bid
            // for the period it is in.
            m_acknowledged.insert(BidOf(view.period, view.subject));
        } else if (Is<CGEMS_PGX_GoStage>(event) && view.state == ActiveStateOf(0)) {
            subject.Submit({{"Bid", BidOf(view.period, view.subject)}});
            // The answers of all subjects are counted together. At four a period, 23 answers are
            // five periods and three bids of the sixth. The test for equality lets the kill happen
            // only once.
            if (const auto [answers, delay] = GetParam(); ++m_answers == answers) {
                // The sleep blocks this thread, while the program, a process of its own, works on
                // with what it has received.
                std::this_thread::sleep_for(std::chrono::microseconds(delay));
                Kill();
            }
        }
    }

    int m_answers = 0;
    int m_latestPeriod = 0;
    std::set<int> m_acknowledged;
};

TEST_P(CrashTest, LosesNothingThatWasAcknowledgedOrSaved) {
    ASSERT_NO_FATAL_FAILURE(PlayUntilKilled());
    ExpectAcknowledgedAnswersInGameSafe();
    // The argument is evaluated first, so the tables file is checked before its count of full
    // periods sets what the reload must restore.
    ExpectReloadToBringBack(ExpectEarlierPeriodsInTablesFile());
}

// Within the first period, at its end, within a later one, and at a later one's end, where the files change.
INSTANTIATE_TEST_SUITE_P(Killed, CrashTest,
                         testing::Values(Moment{1, 0}, Moment{4, 300}, Moment{4, 2000}, Moment{10, 100},
                                         Moment{23, 1000}, Moment{40, 0}, Moment{40, 400}, Moment{40, 800},
                                         Moment{40, 1500}, Moment{40, 3000}, Moment{40, 6000}));

}  // namespace
}  // namespace murvel::test
