#include "server/run/responses/checker_round.h"

#include <algorithm>

#include "foundation/scope_guard.h"
#include "messaging/events/treatment_events.h"

namespace murvel {
namespace {

// Holds a response's records while they are checked.
constexpr char kOfferedRecords[] = "__";

bool MayInsist(const QIVChecker& checker) {
    return !checker.yesButtonStr.empty() && !checker.noButtonStr.empty();
}

}  // namespace

template <class Holds>
bool CheckerRound::Judge(const ResponseActions& actions, Holds holds) {
    for (const QIVChecker& checker : actions.checkers) {
        const CCalcBoolExpression* condition = checker.condition.Tree();
        if (!condition || IsCheckerConfirmed(checker) || holds(*condition)) {
            continue;
        }
        if (!checker.noButtonStr.empty()) {
            SendMessageOf(checker, MayInsist(checker) || m_nesting == Nesting::Always);
            return false;
        }
        if (!checker.yesButtonStr.empty() && m_remarksSent.insert(checker.id).second) {
            SendMessageOf(checker, false);
        }
    }
    return true;
}

bool CheckerRound::Accepts(const ResponseActions& actions) {
    return Judge(actions,
                 [this](const CCalcBoolExpression& condition) { return condition.Evaluate(m_run.database); });
}

bool CheckerRound::AcceptsRecords(const ResponseActions& actions, const CVarTable& records) {
    CMultiVarTable& database = m_run.database;
    database.AddTable(kOfferedRecords, records);
    const ScopeGuard removeTable([&database] { database.RemoveTable(kOfferedRecords); });

    return Judge(actions, [&](const CCalcBoolExpression& condition) {
        m_run.OpenSubject(m_player);
        database.OpenScope(kOfferedRecords);
        while (database.NextRecord()) {
            if (!condition.Evaluate(database)) {
                return false;
            }
        }
        return true;
    });
}

bool CheckerRound::IsCheckerConfirmed(const QIVChecker& checker) const {
    return MayInsist(checker) && std::ranges::count(m_response.acceptedCheckers, checker.id) > 0;
}

void CheckerRound::SendMessageOf(const QIVChecker& checker, bool withResponse) const {
    m_run.Send(m_player, CGEMS_PGX_CheckerMessage(m_response.period, m_response.state, checker.id,
                                                  withResponse ? &m_response : nullptr));
}

}  // namespace murvel
