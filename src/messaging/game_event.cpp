#include "messaging/game_event.h"

#include <ctime>

#include <fmt/chrono.h>

#include "foundation/objects/archive.h"
#include "messaging/event_fields.h"

namespace murvel {
namespace {

std::string LocalTimeOfDay(std::int64_t secondsSince1970) {
    try {
        return fmt::format("{:%H:%M:%S}", fmt::localtime(static_cast<std::time_t>(secondsSince1970)));
    } catch (const fmt::format_error&) {
        // A damaged record may hold a time beyond any calendar.
        return {};
    }
}

}  // namespace

void EventHeader::SerializeHeader(CVersionArchive& archive) {
    archive.Int64(time);
    archive.Int32(source);
    archive.Int32(target);
    archive.Int32(owner);
}

void CGameEvent::Serialize(CVersionArchive& archive) {
    SerializeHeader(archive);
    EventFields fields(archive);
    ListFields(fields);
}

void CGameEvent::WriteText(TextWriter& file, std::string_view prefix,
                           const StageStateNames& stateNames) const {
    if (!IsRecorded()) {
        return;
    }
    EventFields fields(file, prefix, StoredName(), stateNames);
    // The list of fields also serves reading and so is not const, but printing changes nothing.
    auto& event = const_cast<CGameEvent&>(*this);
    fields.PrintLine("time\t", LocalTimeOfDay(time));
    fields.Number("source\t", event.source);
    fields.Number("target\t", event.target);
    fields.Number("owner\t", event.owner);
    event.ListFields(fields);
}

std::unique_ptr<CGameEvent> ReadEvent(CVersionArchive& archive) {
    return DowncastObject<CGameEvent>(ReadTaggedObject(archive));
}

}  // namespace murvel
