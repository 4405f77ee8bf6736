// Feeds damaged GameSafe files to the export, which reads any file that the user picks, and to the GameSafe's
// reader. A copy cut short after its version word, as by a crash, must give the same records up to its last
// whole one, and no error that the whole file does not give. The records that it reads are then written
// again as Sorvane writes them, and replayed for a few of their subjects as a reconnection is: each must get
// the records of its own and the broadcasts, in order, but no question or started program.
//
// Each run writes files, so keep them in memory:
//     TMPDIR=/dev/shm scripts/fuzz game_safe_fuzzer 300
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messaging/encoded_event.h"
#include "messaging/events/treatment_events.h"
#include "messaging/messaging_classes.h"
#include "server/files/game_safe.h"
#include "server/files/game_safe_export.h"
#include "tests/fuzz/long_seeds.h"
#include "tests/fuzz/memory_budget.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_app.h"

namespace murvel::test {
namespace {

struct Setup : TestApp {
    Setup() { RegisterMessagingClasses(); }

    TempFolder folder;
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

struct Reading {
    // Each record's tag and its event as it would be sent again; empty for a record without an event.
    std::vector<std::string> records;
    bool damaged = false;
};

std::string Resent(const GameSafeRecord& record) {
    MemorySink sink;
    if (record.event) {
        record.event->target = record.tag;
        EncodedEvent(*record.event).WriteTo(sink);
    }
    return std::to_string(record.tag) + ' ' + sink.Take();
}

// As the export reads it.
Reading Read(const std::filesystem::path& path) {
    Reading reading;
    try {
        GameSafeReader reader(path);
        while (const std::optional<GameSafeRecord> record = reader.ReadRecord()) {
            reading.records.push_back(Resent(*record));
        }
    } catch (const ArchiveError&) {
        reading.damaged = true;
    }
    return reading;
}

bool IsPrefix(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// Cuts the file after its version word and before its end, or at it.
void CheckCutCopy(std::string_view input, const std::filesystem::path& whole) {
    constexpr std::size_t kVersionWord = sizeof(std::int32_t);
    if (input.size() < kVersionWord) {
        return;
    }
    const std::size_t cutAt =
        kVersionWord + std::hash<std::string_view>()(input) % (input.size() - kVersionWord + 1);
    const Reading wholeReading = Read(whole);
    const Reading cutReading = Read(TheSetup().folder.Write("cut.gsf", input.substr(0, cutAt)));
    const bool cutBeforeDamage = cutReading.records.size() < wholeReading.records.size();
    if (!IsPrefix(cutReading.records, wholeReading.records) ||
        (cutReading.damaged && (!wholeReading.damaged || cutBeforeDamage))) {
        std::abort();
    }
}

bool IsReplayed(const GameSafeRecord& record, int subject) {
    return (record.tag == subject || record.tag == kBroadcastTag) &&
           dynamic_cast<const CGEMS_PGX_CheckerMessage*>(record.event.get()) == nullptr &&
           dynamic_cast<const CGEMS_PGX_StartExtProgram*>(record.event.get()) == nullptr;
}

void CheckReplays(const std::filesystem::path& whole) {
    constexpr std::size_t kSubjects = 3;
    std::vector<GameSafeRecord> records;
    try {
        GameSafeReader reader(whole);
        while (std::optional<GameSafeRecord> record = reader.ReadRecord()) {
            if (record->event && record->event->IsRecorded()) {
                records.push_back(std::move(*record));
            }
        }
    } catch (const ArchiveError&) {  // NOLINT(bugprone-empty-catch): the records before the damage
    }
    const std::filesystem::path path = TheSetup().folder / "written.gsf";
    std::filesystem::remove(path);
    CGameSafe gameSafe(TheSetup().app, path);
    std::vector<int> subjects;
    for (const GameSafeRecord& record : records) {
        gameSafe.Record(record.tag, EncodedEvent(*record.event));
        if (record.tag >= 0 && subjects.size() < kSubjects && std::ranges::count(subjects, record.tag) == 0) {
            subjects.push_back(record.tag);
        }
    }
    gameSafe.HandOver();
    for (const int subject : subjects) {
        std::vector<std::string> expected;
        for (const GameSafeRecord& record : records) {
            if (IsReplayed(record, subject)) {
                expected.push_back(Resent(record));
            }
        }
        std::vector<std::string> replayed;
        GameSafeReader reader(path, gameSafe.ReplayPlaces(subject));
        while (const std::optional<GameSafeRecord> record = reader.ReadRecord()) {
            replayed.push_back(Resent(*record));
        }
        if (replayed != expected) {
            std::abort();
        }
    }
}

void Exercise(std::string_view input) {
    const TempFolder& folder = TheSetup().folder;
    const MemoryBudget budget(input.size());
    const std::filesystem::path whole = folder.Write("whole.gsf", input);
    CheckCutCopy(input, whole);
    CheckReplays(whole);
    StageStateNames names;
    names.SetStateName(SubjectState::Stage1, "Offer");
    ExportGameSafe(whole, folder / "whole.gst", names);
    TheSetup().TakeMessages();
}

}  // namespace
}  // namespace murvel::test

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    return murvel::test::WriteLongSeedsIfAsked([] {
        // The records after the version word, again and again.
        std::vector<murvel::test::Seed> seeds;
        for (const murvel::test::Seed& seed : murvel::test::CommittedSeeds("game_safe_fuzzer")) {
            const std::string_view bytes = seed.bytes;
            murvel::test::AddSized(seeds, seed.name, [&](std::size_t size) {
                return murvel::test::Repeated(bytes.substr(0, 4), bytes.substr(4), size);
            });
        }
        return seeds;
    });
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    murvel::test::Exercise({reinterpret_cast<const char*>(data), size});
    return 0;
}
