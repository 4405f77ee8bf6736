// The order in which a handler takes its events.
#include "messaging/event_handler.h"

#include <stdexcept>

#include <gmock/gmock.h>

#include "messaging/events/treatment_events.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using enum EventPriority;

// An entry like {'C'} has no owner and normal priority.
struct Posting {
    char name;
    int owner = kNoOwner;
    EventPriority priority = Normal;
};

class Probe : public CGameEvent {
public:
    Probe(const Posting& posting, std::function<void()> action)
        : m_priority(posting.priority), m_action(std::move(action)) {
        owner = posting.owner;
    }

    EventPriority GetPriority() const override { return m_priority; }
    void Dispatch(CGEHandler& /*handler*/) override { m_action(); }

private:
    EventPriority m_priority;
    std::function<void()> m_action;
};

// The names in the order of handling, when the others are posted while the first is being handled.
std::string HandlingOrder(const Posting& first, const std::vector<Posting>& others) {
    // The outer PostEvent handles the whole queue before it returns, so the order is complete by
    // then. The first event adds its name after posting the others, so a leading A shows that they
    // waited for it.
    CGEHandler handler;
    std::string order;
    handler.PostEvent(std::make_unique<Probe>(first, [&] {
        for (const Posting& posting : others) {
            handler.PostEvent(std::make_unique<Probe>(posting, [&order, posting] { order += posting.name; }));
        }
        order += first.name;
    }));
    return order;
}

using EventHandler = AppTest;

// D and F are high and keep their order of posting, then come the normal C and E, then the low B.
// A is low too, but already running.
TEST_F(EventHandler, HigherPriorityOvertakesAllButTheCurrentEvent) {
    EXPECT_EQ(
        HandlingOrder({'A', kNoOwner, Low},
                      {{'B', kNoOwner, Low}, {'C'}, {'D', kNoOwner, High}, {'E'}, {'F', kNoOwner, High}}),
        "ADFCEB");
}

TEST_F(EventHandler, NewEventReplacesThePendingOnesOfItsOwner) {
    // X drops the pending E, and F takes the place of C. D, posted for every owner, outlives later
    // events of single owners.
    EXPECT_EQ(HandlingOrder({'A', 3}, {{'B', 3}, {'C', 5}, {'D', kEveryOwner}, {'E', 3}, {'F', 5}, {'X', 3}}),
              "ADFX");
    // An event for every owner clears B and the earlier D, but not C, which has no owner.
    EXPECT_EQ(HandlingOrder({'A', 3}, {{'B', 0}, {'C'}, {'D', kEveryOwner}, {'X', kEveryOwner}}), "ACX");
    // D and E share the owner -7, yet both run.
    EXPECT_EQ(HandlingOrder({'A'}, {{'B'}, {'C'}, {'D', -7}, {'E', -7}}), "ABCDE");
}

TEST_F(EventHandler, FailingEventIsReportedAndBlocksNothing) {
    CGEHandler handler;
    bool wentOn = false;
    // The exception stays inside Perform and leaves exactly one message. What was requested before
    // the throw has run once the outer call returns.
    handler.Perform([&] {
        handler.PostEvent(std::make_unique<CGEMS_PGX_Unlock>());
        handler.Perform([&] { wentOn = true; });
        throw std::runtime_error("broken");
    });
    EXPECT_TRUE(wentOn);
    EXPECT_THAT(TakeMessages(), testing::ElementsAre(testing::HasSubstr("broken")));

    // Not every exception is a std::exception.
    wentOn = false;
    handler.Perform([&] {
        handler.Perform([&] { wentOn = true; });
        throw 7;
    });
    EXPECT_TRUE(wentOn);
    EXPECT_THAT(TakeMessages(), testing::ElementsAre(testing::HasSubstr("ERROR")));
    wentOn = false;
    // A fresh call after both failures shows that the handler still takes work.
    handler.Perform([&] { wentOn = true; });
    EXPECT_TRUE(wentOn);
}

}  // namespace
}  // namespace murvel::test
