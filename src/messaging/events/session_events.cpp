#include "messaging/events/session_events.h"

#include "messaging/event_fields.h"

namespace murvel {

void CGESMClientInfo::ListFields(EventFields& fields) {
    fields.Text("m_name", name);
    fields.Text("m_IPAddress", addresses);
    fields.Number("m_channel", restartPort);
}

void CGEMSSessionInfo::ListFields(EventFields& fields) {
    fields.Text("m_sessionName\t", sessionName);
}

void CGEXXChangeState::ListFields(EventFields& fields) {
    fields.State("newState", newState);
}

void CGEMSSelectGame::ListFields(EventFields& fields) {
    fields.Text("m_gameName\t", gameName);
    fields.Number("m_roleID\t", roleID);
    fields.Flag32("m_clearHistory\t", clearHistory);
    fields.Number("m_treatmentCounter\t", treatmentCounter);
}

void CGEMSParameters::ListFields(EventFields& fields) {
    fields.Unprinted([this](CVersionArchive& archive) { archive.Object(background); });
}

void CGEMSTime::ListFields(EventFields& fields) {
    fields.Unprinted([this](CVersionArchive& archive) {
        archive.Int32(seconds);
        archive.As<std::uint16_t>(overdue);
    });
}

void CGESMAnswerBancrupt::ListFields(EventFields& fields) {
    fields.Flag16("m_showupfeeQuestion\t", showupfeeQuestion);
    fields.Flag16("m_answerYes\t", answerYes);
}

void CGEMSUnBancrupt::ListFields(EventFields& fields) {
    fields.Flag32("changeSubject\t", changeSubject);
}

void CGESMTimeLog::ListFields(EventFields& fields) {
    fields.Text("m_descriptionStr", description);
}

void CGESM_Logging::ListFields(EventFields& fields) {
    fields.Number("m_period\t", period);
    fields.Number("m_errorCode\t", errorCode);
    fields.Numbers("m_errorParams", errorParams, EventFields::ListStyle::HeadRepeated);
}

void VUQMsg::Serialize(CVersionArchive& archive) {
    archive.Int16(code);
    auto length = static_cast<std::int32_t>(data.size());
    archive.Int32(length);
    archive.Require(length >= 0 && length <= kMaxLength);
    data.resize(static_cast<std::size_t>(length));
    archive.Bytes(data);
}

}  // namespace murvel
