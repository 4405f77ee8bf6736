// Random stage graphs, played by subjects who answer in random order, let time pass, drop out and return.
#include <random>

#include "messaging/events/session_events.h"
#include "tests/server/run/run_test.h"

namespace murvel::test {
namespace {

// The test takes the seeds from 1 to this number, one session for each, and stops at the first
// seed that fails.
constexpr int kSessions = 150;
constexpr int kPeriods = 2;
// A session still running after this many steps counts as stalled: the step loop gives up and the
// check on IsRunning() fails.
constexpr int kMaxSteps = 5000;

class RandomSessions : public RunTest {
protected:
    // Gives 0 to limit - 1, so limit must be at least 1.
    int Below(int limit) { return static_cast<int>(m_random() % limit); }
    bool OneIn(int cases) { return Below(cases) == 0; }

    std::string RandomStage(int index) {
        std::string options = OneIn(3) ? "" : kAtOnce;
        // For index 2, subject 3 may start only once subjects 1 and 2 both have an Entries1 other
        // than 0. Stage 0 has no stage before it to refer to, hence index > 0.
        if (!options.empty() && index > 0 && OneIn(3)) {
            // It comes true for everybody in the end.
            options += fmt::format(
                R"(startConditionStr = "subjects.count(Subject < :Subject & Entries{} == 0) == 0";)",
                index - 1);
        }
        options += OneIn(2) ? kSingleEntry : "";
        options += OneIn(3) ? "singleentrycontinuation = TRUE;" : "";
        // The timeout comes out between -1 and 2.
        options +=
            fmt::format("timeout = {}; timeouttype = {};", Below(4) - 1, OneIn(2) ? "always" : "never");
        // Seen encodes stage and subject: stage 2 gives subject 3 the value 32, which
        // ExpectClientsUpToDate works out again from the state. The entry is counted before
        // Participate is drawn, so a subject who gets 0 there still has its entry on record.
        options += Program("subjects", fmt::format("Entries{0} = Entries{0} + 1; Seen = {0} + 10 * Subject;"
                                                   "Participate = if(random() < {1}, 0, 1);",
                                                   index, OneIn(2) ? 0.4 : 0));
        const std::string sendOn = Program("subjects", "LeaveStage = 1;", "condition = random() < 0.5;");
        return Stage(fmt::format("S{}", index), options,
                     Box(Display("Seen") + Button("OK") + Button("Push", sendOn)));
    }

    void StartRandomSession(int seed) {
        // Both generators restart from the seed, so a session doesn't depend on the ones played
        // before it.
        m_random.seed(seed);
        app.SeedRandom(seed);
        // StartTreatment connects only as many subjects as are still lacking, so those of the last
        // session have to go first.
        subjects.clear();
        Reopen(std::to_string(seed));

        std::string variables =
            fmt::format("Group = mod(Subject, {}); Seen = 0; LeaveStage = 0;", 1 + Below(3));
        variables += OneIn(2) ? "Priority = round(3 * random(), 1);" : "";
        std::string stages;
        for (int index = 0, count = 1 + Below(6); index < count; ++index) {
            variables += fmt::format("Entries{} = 0;", index);
            stages += RandomStage(index);
        }
        Load(1 + Below(6), fmt::format("numactualperiods = {};", kPeriods) + Program("subjects", variables),
             stages);
        session->Restorer().SetReplayMode(OneIn(4));
        StartTreatment();
    }

    // The odds apply in turn: a connected subject drops out in 1 of 15 cases, and time passes in 1
    // of 10 of the rest. A disconnected one always returns when drawn, so nobody stays away for
    // good.
    void Step() {
        const int index = Below(static_cast<int>(subjects.size()));
        ScriptedSubject& subject = subjects[index];
        if (!subject.IsConnected()) {
            subject.Connect();
        } else if (OneIn(15)) {
            subject.Disconnect();
        } else if (OneIn(10)) {
            AdvanceSeconds(1);
        } else if (OneIn(30)) {
            world.dialogs.answers = {true};
            session->Runs().LeaveStage(Player(index));
        } else if (IsActiveStageState(subject.view.state)) {
            // Goes by what the client believes, not by the server's state. If the last step wasn't
            // settled, the answer may come from a stage the server has already ended.
            subject.Submit({}, IdOf(OneIn(5) ? "Push" : "OK", StageIndexOf(subject.view.state)));
        }
    }

    // Whoever is at work has been told so, and sees what the stage's program computed for it.
    void ExpectClientsUpToDate() {
        for (int index = 0; index < std::ssize(subjects); ++index) {
            const ScriptedSubject& subject = subjects[index];
            const int state = Player(index).GetState();
            // Either side being at work is enough, which catches a client that was never told to
            // start as well as one that was never told to stop.
            if (subject.IsConnected() &&
                (IsActiveStageState(state) || IsActiveStageState(subject.view.state))) {
                ASSERT_EQ(subject.view.state, state);
                ASSERT_EQ(subject.Own("Seen"), StageIndexOf(state) + 10 * (index + 1));
            }
        }
    }

    // Follows the GameSafe, which has every move in the order in which the server made it.
    void ExpectZonesRespected() {
        std::vector<int> states(subjects.size());
        GameSafeReader reader(session->GameSafe().GetPath());
        while (const auto record = reader.ReadRecord()) {
            const int state = record->tag >= 0 ? StateToldBy(*record->event) : SubjectState::NOSTATE;
            if (state == SubjectState::NOSTATE) {
                continue;
            }
            // The mover's old place is cleared first, or it would be found blocking its own way.
            states[record->tag] = SubjectState::NOSTATE;
            if (IsActiveStageState(state)) {
                ASSERT_FALSE(IsZoneTaken(StageIndexOf(state), record->tag, states)) << "state " << state;
            }
            states[record->tag] = state;
        }
    }

    static int StateToldBy(const CGameEvent& event) {
        if (const auto* move = dynamic_cast<const CGEMS_PGX_GoStage*>(&event)) {
            return move->state;
        }
        if (const auto* timeout = dynamic_cast<const CGEXXChangeState*>(&event)) {
            return timeout->newState;
        }
        const auto* done = dynamic_cast<const CGESM_PGX_StageDone*>(&event);
        // A StageDone carries the state being left, and the state after it is one higher.
        return done ? done->state + 1 : SubjectState::NOSTATE;
    }

    bool IsZoneTaken(int stage, int entrant, const std::vector<int>& states) {
        const NodeList<QIVStage>& stages = treatment->GetBackground().stages;
        // Only entry into the first stage of a zone is judged; moving on within it is free. Stage
        // 0 has nothing to continue, so there the continuation flag doesn't count.
        if (!stages[stage].singleEntry || (stages[stage].singleEntryContinuation && stage > 0)) {
            return false;
        }
        // A zone is the entry stage plus the continuation stages right behind it. If 2 and 3
        // continue 1 but 4 doesn't, entering 1 requires 1, 2 and 3 to be free of the entrant's
        // group.
        do {
            for (int other = 0; other < std::ssize(states); ++other) {
                if (states[other] == In(stage) && m_groups[other] == m_groups[entrant]) {
                    return true;
                }
            }
            // NOLINTNEXTLINE(bugprone-inc-dec-in-conditions): && orders the two
        } while (++stage < stages.Count() && stages[stage].singleEntryContinuation);
        return false;
    }

    std::mt19937 m_random;
    Lines m_groups;
};

TEST_F(RandomSessions, NeverStallRunNoProgramTwiceAndKeepZonesToOneOfAGroup) {
    for (int seed = 1; seed <= kSessions; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        StartRandomSession(seed);
        for (int step = 0; step < kMaxSteps && IsRunning(); ++step) {
            Step();
            // Otherwise the next subject's message is under way at the same time.
            if (OneIn(2)) {
                Settle();
                ASSERT_NO_FATAL_FAILURE(ExpectClientsUpToDate());
            }
        }
        Settle();
        ASSERT_FALSE(IsRunning()) << testing::PrintToString(States());

        const std::vector<TableBlock> periods = Blocks("subjects");
        ASSERT_EQ(std::ssize(periods), kPeriods);
        for (const TableBlock& period : periods) {
            for (int stage = 0; stage < treatment->GetBackground().stages.Count(); ++stage) {
                // A 0 would mean a program that was left out, a 2 one that ran again, for instance
                // after a return.
                ASSERT_THAT(period.Column(fmt::format("Entries{}", stage)), Each("1"));
            }
        }
        // Group depends on the subject's number alone, so the first period's column serves for
        // both.
        m_groups = periods.front().Column("Group");
        ASSERT_NO_FATAL_FAILURE(ExpectZonesRespected());
    }
}

}  // namespace
}  // namespace murvel::test
