/*
 * Lists the fields of the subjects' responses. Each response first runs the base's list, so
 * accepted checkers, period and state lead every record, and its own fields follow. The order of
 * the calls is the stored order for both reading and writing, so moving one makes existing records
 * unreadable.
 */
#include "messaging/events/responses.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "messaging/event_fields.h"

namespace murvel {
namespace {

// Indexed by the value of ContractAction, so the order must match the enum: Select is 2 and prints
// the third name. A received 7 is stored unchanged but prints no line.
constexpr std::array<std::string_view, 4> kActionNames = {"ContractMake", "ContractNoMake", "ContractSelecte",
                                                          "ContractNoSelect"};

}  // namespace

void CGESM_PGX_ButtonPressed::ListFields(EventFields& fields) {
    fields.Numbers("m_IDsOfAcceptedCheckers", acceptedCheckers, EventFields::ListStyle::HeadRepeated);
    fields.Number("m_period\t", period);
    fields.State("m_state\t", state);
}

void CGESM_PGX_StageDone::ListFields(EventFields& fields) {
    CGESM_PGX_ButtonPressed::ListFields(fields);
    fields.Number("m_windowID\t", windowID);
    fields.Number("m_buttonID\t", buttonID);
    fields.Nested(changes);
}

void CGESM_PGX_Contract::ListFields(EventFields& fields) {
    CGESM_PGX_ButtonPressed::ListFields(fields);
    fields.Number("m_userTime\t", userTime);
    fields.Number("m_windowID\t", windowID);
    fields.Number("m_buttonID\t", buttonID);
    fields.Code("m_action\t", action, kActionNames);
    fields.Nested(values);
    fields.Numbers("m_recordIDs", recordIDs, EventFields::ListStyle::HeadOnce);
}

// Stores the scopes as two parallel lists, one of tables and one of records: scopes (a, 3) and (b,
// 1) travel as a, b and then 3, 1.
void QIVPlotObjectInput::Serialize(CVersionArchive& archive) {
    std::vector<std::string> tables;
    CLongArray records;
    for (const ScopePosition& scope : scopes) {
        tables.push_back(scope.table);
        records.push_back(scope.record);
    }
    archive.Int32(inputID);
    archive.TextList(tables);
    archive.Int32Array(records);
    if (archive.IsLoading()) {
        // The loop below indexes the records by the number of tables, so the counts must agree
        // before scopes is rebuilt.
        archive.Require(tables.size() == records.size());
        scopes.clear();
        for (std::size_t level = 0; level < tables.size(); ++level) {
            scopes.push_back({std::move(tables[level]), records[level]});
        }
    }
}

void CGESM_PGX_PlotInput::ListFields(EventFields& fields) {
    CGESM_PGX_ButtonPressed::ListFields(fields);
    // The text form of a plot input therefore shows the base's fields alone.
    fields.Unprinted([this](CVersionArchive& archive) {
        changes.Serialize(archive);
        archive.ObjectArray(objects);
        archive.Flag32(sendUnlock);
    });
}

void CGESM_PGX_Chat::ListFields(EventFields& fields) {
    CGESM_PGX_ButtonPressed::ListFields(fields);
    fields.Number("m_userTime\t", userTime);
    fields.Number("m_windowID\t", windowID);
    fields.Nested(values);
}

}  // namespace murvel
