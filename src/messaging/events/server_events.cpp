/*
 * Lists the fields of the events that the server posts to itself. The state and period events give
 * theirs to the archive only, so they print no field lines.
 */
#include "messaging/events/server_events.h"

#include "messaging/event_fields.h"

namespace murvel {

void CGEMMAutoChangeState::ListFields(EventFields& fields) {
    fields.Unprinted([this](CVersionArchive& archive) {
        archive.Int32(player);
        archive.Int32(oldState);
        archive.Int32(newState);
    });
}

void CGEMMNextPeriod::ListFields(EventFields& fields) {
    fields.Unprinted([this](CVersionArchive& archive) { archive.Int32(nextPeriod); });
}

void CGEMMStateReached::ListFields(EventFields& fields) {
    fields.Unprinted([this](CVersionArchive& archive) {
        archive.Int32(period);
        archive.Int32(newState);
    });
}

// Only the name is listed, so an event that is read back has an empty run.
void CGEMMStartGameOrQuester::ListFields(EventFields& fields) {
    fields.Text("m_fileName\t", fileName);
}

}  // namespace murvel
