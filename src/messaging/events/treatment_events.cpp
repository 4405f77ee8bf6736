#include "messaging/events/treatment_events.h"

#include <array>
#include <string_view>

#include "messaging/event_fields.h"

namespace murvel {
namespace {

constexpr std::array<std::string_view, 3> kOperationNames = {"DBAddRecord", "DBChangeRecord",
                                                             "DBChangeTable"};

}  // namespace

void CGEMS_PGX_GoStage::ListFields(EventFields& fields) {
    fields.Number("m_period\t", period);
    fields.State("m_state\t", state);
}

void CGEMS_PGX_DBReplace::ListFields(EventFields& fields) {
    fields.Number("m_period\t", period);
    fields.Nested(tables);
}

void CDBModification::ListFields(EventFields& fields) {
    fields.Number("m_period\t", period);
    fields.Code("m_operation\t", operation, kOperationNames);
    fields.Text("m_DB\t", table);
    fields.Numbers("m_recordNrs", recordNrs, EventFields::ListStyle::HeadOnce);
    fields.Nested(values);
}

void CGEMS_PGX_DBModify::ListFields(EventFields& fields) {
    fields.Records(modifications);
}

void CGEMS_PGX_CheckerMessage::ListFields(EventFields& fields) {
    fields.Number("m_period\t", period);
    fields.State("m_state\t", state);
    fields.Number("m_checkerID\t", checkerID);
    fields.NestedEvent("m_buttonPressedEvent\t", response);
}

void CGEMS_PGX_StartExtProgram::ListFields(EventFields& fields) {
    fields.Number("m_period\t", period);
    fields.State("m_state\t", state);
    fields.Number("m_programID\t", programID);
    fields.Text("m_commandLine\t", commandLine);
    fields.Text("m_currentDirectory\t", currentDirectory);
}

}  // namespace murvel
