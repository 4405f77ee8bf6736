/*
 * Plays two trading periods through a Market, which sends each action to one trader's window and
 * then waits until every Mirrel has logged the resulting update. The waits count updates since the
 * start of the session, so one Market has to serve both periods, and every change to the contracts
 * or the chat has to go through it.
 */
#include "tests/e2e/plays/examples.h"

namespace murvel::test {
namespace {

// The traders act one at a time, each when everybody has heard of the last action.
class Market {
public:
    explicit Market(Lab& lab) : m_lab(lab) {}

    void Offer(int trader, int price) {
        m_lab.Subject(trader).Enter("Your price", QString::number(price));
        m_lab.Subject(trader).Click("Make offer");
        // An offer and an acceptance count as one change each. The first period makes 6 offers and
        // 3 acceptances, so the first offer of the second period waits for number 10.
        AwaitNews("contracts", ++m_contractChanges);
    }

    // The list has selected the best offer.
    void AcceptBest(int trader) {
        m_lab.Subject(trader).Click("Accept");
        AwaitNews("contracts", ++m_contractChanges);
    }

    void Say(int trader, const QString& words) {
        m_lab.Subject(trader).Enter("Chat:", words);
        m_lab.Subject(trader).Display().PressKey("Return");
        AwaitNews("chat", ++m_chatLines);
    }

    void Close() {
        m_lab.TakeScreenshot(m_lab.Subject(1), "market");
        for (Computer& trader : m_lab.Subjects()) {
            // The period's result is awaited only after everybody has clicked.
            trader.Click("Stop trading");
        }
        ContinueFrom(m_lab, "Result of this period", "result");
    }

private:
    void AwaitNews(const QString& table, int count) {
        for (int trader = 1; trader <= std::ssize(m_lab.Subjects()); ++trader) {
            m_lab.AwaitLogged(trader, "DataUpdated", table, count);
        }
    }

    Lab& m_lab;
    int m_contractChanges = 0;
    int m_chatLines = 0;
};

}  // namespace

void PlayDoubleAuction(Lab& lab) {
    ContinueFrom(lab, "A market", "instructions");

    Market market(lab);
    market.Offer(4, 70);
    market.Offer(3, 50);
    // Trader 1 gets the 50 of trader 3, not the 70 of trader 4.
    market.AcceptBest(1);
    lab.Subject(1).AwaitValue("Value of your next unit", "75");
    market.Say(2, "70 is too much for me");
    market.Offer(4, 65);
    market.AcceptBest(2);
    market.Offer(1, 60);
    market.Say(3, "Any higher bids?");
    // This time a seller accepts: the best bid is the 60 of trader 1.
    market.AcceptBest(4);
    market.Offer(3, 72);
    market.Offer(1, 52);
    market.Close();

    market.Offer(2, 45);
    market.AcceptBest(3);
    market.Close();
}

}  // namespace murvel::test
