#include "server/run/run_context.h"

#include <optional>

#include "foundation/text/standard_names.h"

namespace murvel {

const QIVStage* RunContext::ActiveStageOf(const CPlayer& player) const {
    return IsActiveStageState(player.GetState()) ? Background().GetStageOfState(player.GetState()) : nullptr;
}

void RunContext::OpenGlobals() const {
    database.SetScope(strGlobals, 0);
}

void RunContext::OpenSubject(int subject) const {
    database.SetScopes2(strGlobals, 0, strSubjects, subject);
}

bool RunContext::AreScopesOnRecords() const {
    for (const auto* scope = database.ResolveScope(kInnermostScope); scope; scope = scope->outer) {
        if (!scope->table || !scope->table->HasRecord(scope->record)) {
            return false;
        }
    }
    return true;
}

bool RunContext::IsTrue(const CVarName& variable) const {
    const double value = database.GetNumber(variable);
    return Background().v2BooleanVars ? value > 0 : value != 0;
}

double RunContext::Number(std::string_view table, std::string_view variable, int record) const {
    const CVarTable* found = database.FindTable(table);
    const int row = found ? found->FindRow(variable) : -1;
    return row >= 0 ? found->PeekCell(row, record).number : 0;
}

int RunContext::RecordCount(std::string_view table) const {
    const CVarTable* found = database.FindTable(table);
    return found ? found->GetRecordCount() : 0;
}

}  // namespace murvel
