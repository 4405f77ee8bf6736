// The replay that brings a reconnected client back: one subject's records and the broadcasts, after a
// GameSafe of n or 4n bytes of the other subjects' records. It must cost the same at both.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "bench/scaling/scaling.h"
#include "messaging/encoded_event.h"
#include "messaging/events/session_events.h"
#include "messaging/events/treatment_events.h"
#include "messaging/messaging_classes.h"
#include "server/files/game_safe.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_app.h"

namespace murvel::bench {
namespace {

constexpr int kSubject = 0;
// Enough for the subject's places to fill several blocks that the index keeps in its scratch file.
constexpr int kOwnRecords = 2000;
constexpr int kBroadcasts = 500;

struct Room {
    Room() { RegisterMessagingClasses(); }

    test::TestApp app;
    test::TempFolder folder;
    // Open, as in a session: it knows where its records lie.
    std::unique_ptr<CGameSafe> gameSafe;
    int files = 0;
};

Room& TheRoom() {
    static Room room;
    return room;
}

// The input is the GameSafe's path. The subject's own records and the broadcasts come first, then the others'
// records, so that the replay could stop early only if it read the file.
std::string MakeGameSafeOfOtherSubjects(std::size_t bytes) {
    Room& room = TheRoom();
    room.gameSafe.reset();
    const std::filesystem::path path = room.folder / fmt::format("replay{}.gsf", ++room.files);
    room.gameSafe = std::make_unique<CGameSafe>(room.app.app, path);
    for (int record = 0; record < kOwnRecords; ++record) {
        room.gameSafe->Record(kSubject, EncodedEvent(CGEMS_PGX_GoStage(1, 12)));
        if (record % (kOwnRecords / kBroadcasts) == 0) {
            room.gameSafe->Record(kBroadcastTag, EncodedEvent(CGEXXChangeState(13)));
        }
    }
    // Handed over in turns of the event loop, as a room's answers are.
    const EncodedEvent other{CGEMS_PGX_Unlock()};
    int record = 0;
    for (std::size_t size = 0; size < bytes; size += 4 + other.Size(), ++record) {
        room.gameSafe->Record(1 + record % 29, other);
        if (record % 64 == 63) {
            room.gameSafe->HandOver();
        }
    }
    room.gameSafe->Sync();
    return path.string();
}

void ReplayOneSubject(const std::string& path) {
    GameSafeReader reader(path, TheRoom().gameSafe->ReplayPlaces(kSubject));
    int records = 0;
    while (const std::optional<GameSafeRecord> record = reader.ReadRecord()) {
        ++records;
    }
    if (records != kOwnRecords + kBroadcasts) {
        throw std::runtime_error(fmt::format("{} records replayed", records));
    }
}

const bool registered = AddScalingCases({
    {"Replay of one subject, among many records of others", MakeGameSafeOfOtherSubjects, ReplayOneSubject,
     1.5},
});

}  // namespace
}  // namespace murvel::bench
