/*
 * Feeds a trigger counter a fixed list of port readings and compares what it writes to the time
 * log. Count sets up a new log, counter and port for a list, and advances the simulated clock by
 * 10 for each sample, which decides how many readings take place.
 */
#include "clientview/devices/trigger_counter.h"

#include <gmock/gmock.h>

#include "tests/clientview/support/box_screen.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Samples = std::deque<std::optional<std::uint8_t>>;

class ScriptedPort : public IoPort {
public:
    explicit ScriptedPort(Samples samples) : m_samples(std::move(samples)) {}

    std::optional<std::uint8_t> Read() override {
        // at(0) throws std::out_of_range when the counter reads more often than the script has
        // samples.
        const auto sample = m_samples.at(0);
        m_samples.pop_front();
        return sample;
    }

private:
    Samples m_samples;
};

class DetailedLog : public BoxScreen {
public:
    DetailedLog() : BoxScreen("", "globals: G | 0; subjects: S | 1 | 2") {}

    void WriteTimeLog(std::string_view event, std::string_view detail) override {
        timeLog.push_back(fmt::format("{} {}", event, detail));
    }
};

class TriggerCounterTest : public AppTest {
protected:
    std::vector<std::string> Count(TriggerOption option, const Samples& samples) {
        DetailedLog log;
        CTriggerCounter counter(app, log, option);
        counter.Start(std::make_unique<ScriptedPort>(samples));
        world.loop.Advance(10 * std::ssize(samples));
        return log.timeLog;
    }
};

TEST_F(TriggerCounterTest, CountsEachArrivalOfItsBitAtTheLevel) {
    // Bit 6 is 0x40: clear in 0xBF, set in 0x40 (count 1), no reading, still set, clear in 0x00,
    // set in 0xFF (count 2). A missing reading between two set samples therefore starts no new
    // count.
    EXPECT_THAT(Count({889, 6, 1}, {0xBF, 0x40, std::nullopt, 0x40, 0x00, 0xFF}),
                ElementsAre("triggercount 1", "triggercount 2"));
    // With level 0, the clear bit in the very first sample already counts.
    EXPECT_THAT(Count({889, 6, 0}, {0xBF}), ElementsAre("triggercount 1"));
}

TEST_F(TriggerCounterTest, SaysWhenItCannotCount) {
    DetailedLog log;
    CTriggerCounter(app, log, {889, 6, 1}).Start(nullptr);
    // A byte has the bits 0 to 7, so bit 8 can never arrive and has to be reported.
    Count({889, 8, 1}, {0xFF});
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("bit 6 of port 889"), HasSubstr("bit 8 of port 889")));
}

}  // namespace
}  // namespace murvel::test
