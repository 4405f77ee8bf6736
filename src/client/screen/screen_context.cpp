/*
 * Carries the state that a screen's responses share: the clock, the lock and the closed flag.
 * BeginResponse opens a response, the time and record helpers fill in its values, and Send passes
 * it to the host unless the screen has been closed meanwhile.
 */
#include "client/screen/screen_context.h"

#include <utility>

#include <fmt/format.h>

#include "client/screen/control_list.h"
#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"
#include "messaging/game_event.h"
#include "model/subject_state.h"
#include "model/treatment/background.h"

namespace murvel {
namespace {

std::string TimeVariable(std::string_view words) {
    return MakeIdentifier(fmt::format("Time {}", words));
}

}  // namespace

ScreenContext::ScreenContext(ScreenHost& host, std::shared_ptr<const CPGXGenParam> background,
                             ControlList& controls)
    : m_host(host), m_background(std::move(background)), m_controls(controls) {
    // A state without a stage gives null, and the name then stays empty.
    if (const QIVStage* stage = m_background->GetStageOfState(State())) {
        m_stageName = stage->name;
    }
}

bool ScreenContext::BeginResponse(std::string_view event, std::string_view detail, WhileLocked whileLocked) {
    if (m_closed || (m_locked && whileLocked == WhileLocked::Ignore)) {
        return false;
    }
    // Logged before the state is tested, so a press while the subject is waiting leaves an entry
    // though nothing is sent.
    m_host.WriteTimeLog(event, detail);
    return IsActiveStageState(State());
}

QIVDBModification ScreenContext::OkTime(std::string_view text, std::string table, int record) const {
    // The text "Send" in stage "Offer" gives the words "Send OfferOK".
    return {std::move(table), TimeVariable(fmt::format("{} {}OK", text, m_stageName)), record,
            CValueReal(m_remainingSeconds)};
}

void ScreenContext::StoreTime(CVarTable& values, int record, std::string_view words) const {
    values.SetValue(TimeVariable(words), record, CValueReal(m_remainingSeconds));
}

int ScreenContext::AddRecord(CVarTable& values) const {
    const int record = values.AddRecord();
    // Periods count from 1 after the practice ones: with 2 of those, indices 0, 1 and 2 give -1, 0
    // and 1.
    const int period = Period() + 1 - m_background->numPracticePeriods;
    values.SetValue(strPeriod, record, m_background->MakeInteger(period));
    return record;
}

void ScreenContext::Send(std::unique_ptr<CGameEvent> event) {
    if (!m_closed) {
        m_host.SendEvent(std::move(event));
    }
}

void ScreenContext::Post(std::unique_ptr<CGameEvent> event) {
    if (!m_closed) {
        m_host.PostEvent(std::move(event));
    }
}

void ScreenContext::SetLocked(bool locked) {
    m_locked = locked;
    for (ControlId id = 0; id < m_controls.Count(); ++id) {
        // Entries stay usable under the lock. Unlocking enables every push button, whatever its
        // state was before.
        if (m_controls[id].kind == ControlKind::PushButton) {
            m_controls.SetEnabled(id, !locked);
        }
    }
}

}  // namespace murvel
