// The checkers' verdict on one response. A checker whose condition is false sends its message, and then:
//
//     only a "no" text    refuses;
//     only a "yes" text   leaves the decision to the later checkers;
//     both                refuses, and the subject may insist by sending the response again.
#pragma once

#include <set>

#include "messaging/events/responses.h"
#include "model/items/response_actions.h"
#include "server/run/run_context.h"

namespace murvel {

class CheckerRound {
public:
    // When a refusal carries the response back to the client.
    enum class Nesting { WhenSubjectMayInsist, Always };

    CheckerRound(const RunContext& run, const CPlayer& player, const CGESM_PGX_ButtonPressed& response,
                 Nesting nesting = Nesting::WhenSubjectMayInsist)
        : m_run(run), m_player(player), m_response(response), m_nesting(nesting) {}

    // In the open scopes.
    bool Accepts(const ResponseActions& actions);
    // On each of the records that the subject wants to add, with the subject's own in reach.
    bool AcceptsRecords(const ResponseActions& actions, const CVarTable& records);

private:
    template <class Holds>
    bool Judge(const ResponseActions& actions, Holds holds);
    bool IsCheckerConfirmed(const QIVChecker& checker) const;
    void SendMessageOf(const QIVChecker& checker, bool withResponse) const;

    const RunContext& m_run;
    const CPlayer& m_player;
    const CGESM_PGX_ButtonPressed& m_response;
    Nesting m_nesting;
    // One response may pass the same checker for many plot objects, and gets its remark only once.
    std::set<int> m_remarksSent;
};

}  // namespace murvel
