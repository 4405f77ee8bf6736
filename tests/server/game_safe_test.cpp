// What is sent and recorded, the replay, and the export.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

#include "calc/values/value_archive.h"
#include "messaging/events/responses.h"
#include "messaging/events/session_events.h"
#include "server/files/game_safe_export.h"
#include "tests/foundation/allocation_meter.h"
#include "tests/messaging/support/long_names.h"
#include "tests/server/full_disk.h"
#include "tests/server/session_fixture.h"
#include "tests/support/bytes.h"

namespace murvel::test {
namespace {

namespace fs = std::filesystem;

using testing::Ge;
using testing::Pair;

class GameSafe : public SessionFixture {
protected:
    GameSafe() {
        BeginSession(3);
        startRecords = Records().size();
    }

    EventPath& Events() { return session->Events(); }
    const fs::path& Path() { return session->GameSafe().GetPath(); }

    std::vector<std::string> Replayed(ScriptedSubject& subject) {
        session->Restorer().SetReplayMode(true);
        subject.Connect();
        Settle();
        return subject.inbox.Names();
    }

    // Of subject 0, after a whole record that another program added and a broadcast.
    std::vector<std::string> ReplayAfterForeignRecord(int tag, const CGameEvent& foreign) {
        MemorySink bytes;
        bytes.Write(Bytes().Int32(tag).Str());
        EncodedEvent(foreign).WriteTo(bytes);
        std::ofstream(Path(), std::ios::app | std::ios::binary) << bytes.Bytes();
        Events().Broadcast(CGEXXChangeState(13));
        return Replayed(subjects[0]);
    }

    std::size_t startRecords = 0;
};

TEST_F(GameSafe, EachWayOfSendingHasItsRecords) {
    subjects[2].Disconnect();
    Settle();
    Events().Broadcast(CGEXXChangeState(1));
    Events().SendToSubjects(CGEMS_PGX_Unlock(), std::vector{2, 3, -1, 0});
    Events().SendToEachPlayer(CGEMS_PGX_PeriodParameters());
    Events().SendToPlayer(Player(1), CGEMSTime(5, false));
    Events().SendDirectly(Player(1), CGEMS_PGX_GoStage());
    Settle();

    EXPECT_THAT(Records(startRecords),
                ElementsAre("-3 CGEXXChangeState -1", "2 CGEMS_PGX_Unlock 2", "0 CGEMS_PGX_Unlock 0",
                            "0 CGEMS_PGX_PeriodParameters 0", "1 CGEMS_PGX_PeriodParameters 1",
                            "2 CGEMS_PGX_PeriodParameters 2"));
    EXPECT_THAT(subjects[1].inbox.Names(), ElementsAre("CGEXXChangeState", "CGEMS_PGX_PeriodParameters",
                                                       "CGEMSTime", "CGEMS_PGX_GoStage"));
    EXPECT_EQ(subjects[1].inbox.events[0]->target, 1);
}

TEST_F(GameSafe, EveryRecordHasTheCalendarTime) {
    const std::int64_t now = world.loop.SecondsSince1970();
    EXPECT_THAT(Records(),
                ElementsAre("-1 CGESMClientInfo -1", "-1 CGESMClientInfo -1", "-1 CGESMClientInfo -1",
                            "-1 CGEMMStartGameOrQuester -1", "-3 CGEMSIDInfo -1"));
    GameSafeReader reader(Path());
    while (const auto record = reader.ReadRecord()) {
        EXPECT_EQ(record->event->time, now);
    }
    const Bytes last = Bytes().Int32(-3).Tag("CGEMSIDInfo").Int64(now).Int32(-1).Int32(-1).Int32(-2);
    EXPECT_TRUE(ReadWholeFile(Path()).ends_with(last.Str()));
}

// A large received event goes into the file as it is encoded, without a copy of its bytes on the way: the
// record is the event's encoding, and recording it takes little of the heap.
TEST_F(GameSafe, ReceivedEventIsRecordedWithoutACopyOfItsBytes) {
    constexpr std::size_t kBytes = 4 * 1024 * 1024;
    CGESMTimeLog entry(std::string(kBytes, 'x'));
    const std::uintmax_t before = fs::file_size(Path());
    {
        const AllocationMeter meter;
        Events().RecordReceived(entry);
        EXPECT_LE(meter.Bytes(), kBytes / 10);
    }
    Settle();
    MemorySink expected;
    expected.Write(Bytes().Int32(kReceivedTag).Str());
    EncodedEvent(entry).WriteTo(expected);
    const std::string file = ReadWholeFile(Path());
    ASSERT_EQ(file.size(), before + expected.Bytes().size());
    EXPECT_TRUE(std::string_view(file).substr(before) == expected.Bytes());
    EXPECT_THAT(Records(startRecords), ElementsAre("-1 CGESMTimeLog -1"));
}

// A received change list goes into the file with its fields as they came, behind the header that Sorvane has
// given the event, so recording it encodes nothing. Its list names a table twice and a name that no change
// uses, which encoding it again would not, and every reader takes it as it takes the list encoded again.
TEST_F(GameSafe, ReceivedRecordIsKeptAsItCameAndReadAsIfEncodedAgain) {
    constexpr int kChanges = 100'000;
    std::optional<CValue> value = CValueReal(1.5);
    const std::string valueBytes =
        StoreToBytes([&value](CVersionArchive& archive) { SerializeOptionalValue(archive, value); });
    Bytes fields;
    fields.Int32(0).Int32(2).Int32(14).Int32(5).Int32(6);
    fields.Int16(4).Text("t").Text("unused").Text("v").Text("t").Int32(kChanges);
    for (int change = 0; change < kChanges; ++change) {
        fields.Int32(change).Raw(change == 0 ? valueBytes : "\x01").Int32(change % 2 == 0 ? 0 : 3).Int32(2);
    }
    const std::string record =
        Bytes().Tag("CGESM_PGX_StageDone").Int64(0).Int32(-1).Int32(-1).Int32(-2).Raw(fields.Str()).Str();
    const std::unique_ptr<CGameEvent> event = ObjectFromBytes<CGameEvent>(record);
    event->source = 1;
    // In pieces as a connection reads them, the first within the head.
    ReceivedRecord::Pieces pieces{record.substr(0, 5)};
    for (std::size_t start = 5; start < record.size(); start += 4096) {
        pieces.push_back(record.substr(start, 4096));
    }
    event->receivedRecord.Keep(std::move(pieces));

    const std::uintmax_t before = fs::file_size(Path());
    {
        const AllocationMeter meter;
        Events().RecordReceived(*event);
        // The file's buffer of 64 KiB, and what it asks for as it grows.
        EXPECT_LE(meter.Bytes(), record.size() / 8);
    }
    Settle();
    const std::string file = ReadWholeFile(Path());
    const std::string head = Bytes()
                                 .Int32(kReceivedTag)
                                 .Tag("CGESM_PGX_StageDone")
                                 .Int64(world.loop.SecondsSince1970())
                                 .Int32(1)
                                 .Int32(-1)
                                 .Int32(-2)
                                 .Str();
    EXPECT_TRUE(std::string_view(file).substr(before) == head + fields.Str());

    const Bytes version = Bytes().Int32(kFileVersion);
    const fs::path kept = folder.Write("kept.gsf", version.Str() + file.substr(before));
    MemorySink encoded;
    encoded.Write(version.Str() + Bytes().Int32(kReceivedTag).Str());
    EncodedEvent(*event).WriteTo(encoded);
    ASSERT_TRUE(encoded.Bytes().substr(version.Str().size()) != file.substr(before));
    const fs::path again = folder.Write("again.gsf", encoded.Bytes());
    GameSafeReader keptReader(kept);
    GameSafeReader againReader(again);
    const std::optional<GameSafeRecord> keptRecord = keptReader.ReadRecord();
    const std::optional<GameSafeRecord> againRecord = againReader.ReadRecord();
    ASSERT_TRUE(keptRecord && againRecord);
    EXPECT_EQ(keptRecord->tag, againRecord->tag);
    EXPECT_TRUE(ObjectToBytes(*keptRecord->event) == ObjectToBytes(*againRecord->event));
    EXPECT_FALSE(keptReader.ReadRecord());
    const fs::path keptText = folder / "kept.gst";
    const fs::path againText = folder / "again.gst";
    ASSERT_TRUE(ExportGameSafe(kept, keptText) && ExportGameSafe(again, againText));
    EXPECT_EQ(ReadLines(keptText).back(), fmt::format("0\tCGESM_PGX_StageDone\t t\tv\t{}\t", kChanges - 1));
    EXPECT_TRUE(ReadLines(keptText) == ReadLines(againText));
}

TEST_F(GameSafe, ResponseAndAnswerAreInTheFileBeforeTheAnswerArrives) {
    std::vector<std::string> recordsOnArrival;
    subjects[1].onEvent = [&](const CGameEvent&) { recordsOnArrival = Records(startRecords); };
    subjects[1].Submit();
    Settle();
    EXPECT_THAT(recordsOnArrival, ElementsAre("-1 CGESM_PGX_StageDone -1", "1 CGEMS_PGX_Unlock 1"));
}

// A sync that waits until the test lets it go, counting those that have ended. So that a test of the wrong
// order fails rather than waits for good, it goes on by itself after a while.
class HeldSync {
public:
    CGameSafe::DiskSync Sync() {
        return [this](FileWriter& file) {
            const int number = ++begun;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_let >= number; });
            }
            file.SyncWritten();
            ++ended;
        };
    }
    // Lets so many more syncs end.
    void Let(int count) {
        {
            const std::scoped_lock lock(m_mutex);
            m_let += count;
        }
        m_changed.notify_all();
    }
    void Open() { Let(kAll); }

    std::atomic<int> begun = 0;
    std::atomic<int> ended = 0;

private:
    std::mutex m_mutex;
    static constexpr int kAll = 1000;

    std::condition_variable m_changed;
    int m_let = 0;
};

class GameSafeSyncs : public GameSafe {
protected:
    GameSafeSyncs() {
        session->GameSafe().SetDiskSync(held.Sync(), 0);
        // So that the loop runs on while a sync is held up.
        world.loop.WaitAlsoWhile({});
    }

    // Then lets all go on.
    void OpenSyncs() {
        held.Open();
        ASSERT_TRUE(world.loop.RunUntil([this] { return !session->GameSafe().IsSyncing(); }));
        Settle();
    }

    HeldSync held;
};

// The disk takes its time on a thread of its own: the answers wait for it, the events after them do not, and
// each answer leaves once its record is on the disk, in the order of the answers.
TEST_F(GameSafeSyncs, TheNextEventIsHandledWhileAnAnswerWaitsForTheDisk) {
    // Each subject's, with the syncs that had ended when it arrived.
    std::vector<std::pair<int, int>> arrivals;
    for (const int index : {1, 2}) {
        subjects[index].onEvent = [this, &arrivals, index](const CGameEvent&) {
            arrivals.emplace_back(index, held.ended.load());
        };
    }
    subjects[1].Submit();
    world.loop.RunPending();
    EXPECT_THAT(game->TakeCalls(), ElementsAre("StageDone 1"));
    ASSERT_TRUE(world.loop.RunUntil([this] { return held.begun == 1; }));
    subjects[2].Submit();
    world.loop.RunPending();
    EXPECT_THAT(game->TakeCalls(), ElementsAre("StageDone 2"));
    EXPECT_THAT(arrivals, IsEmpty());
    EXPECT_TRUE(session->GameSafe().IsSyncing());

    OpenSyncs();
    // The second answer's record came after the first sync had begun.
    EXPECT_THAT(arrivals, ElementsAre(Pair(1, Ge(1)), Pair(2, Ge(2))));
    EXPECT_THAT(subjects[2].inbox.Names(), ElementsAre("CGEMS_PGX_Unlock"));
    EXPECT_THAT(Records(startRecords), ElementsAre("-1 CGESM_PGX_StageDone -1", "1 CGEMS_PGX_Unlock 1",
                                                   "-1 CGESM_PGX_StageDone -1", "2 CGEMS_PGX_Unlock 2"));
}

// A connection whose event left a large record hands over nothing more until that record is on the disk, so
// that a flood of large records keeps to the disk's pace; after a small one it goes on at once.
TEST_F(GameSafeSyncs, AConnectionsNextEventWaitsUntilItsLargeRecordIsOnTheDisk) {
    struct Case {
        std::size_t logBytes;
        bool waits;
    };
    for (const Case& test : {Case{100, false}, Case{std::size_t{1} << 20, true}}) {
        SCOPED_TRACE(test.logBytes);
        subjects[1].Send(CGESMTimeLog(std::string(test.logBytes, 'x')));
        subjects[1].Submit();
        world.loop.RunPending();
        if (test.waits) {
            EXPECT_THAT(game->TakeCalls(), IsEmpty());
            OpenSyncs();
        }
        EXPECT_THAT(game->TakeCalls(), ElementsAre("StageDone 1"));
        Settle();
    }
}

// Small records count up: a connection that sends many of them while the disk is busy is held up once they
// add up to a large one, so what waits for the disk and the answers held for it stay bounded.
TEST_F(GameSafeSyncs, AConnectionsSmallRecordsAddUpUntilItWaitsForTheDisk) {
    constexpr int kLogs = 1000;
    constexpr std::size_t kLogBytes = 200;
    for (int index = 0; index < kLogs; ++index) {
        subjects[1].Send(CGESMTimeLog(std::string(kLogBytes, 'x')));
    }
    world.loop.RunPending();
    const auto logs = [this] { return std::ranges::count(Records(startRecords), "-1 CGESMTimeLog -1"); };
    // Each record takes the description and about 60 bytes more.
    EXPECT_GE(logs(), 64 * 1024 / (kLogBytes + 100));
    EXPECT_LE(logs(), 64 * 1024 / kLogBytes + 1);
    OpenSyncs();
    EXPECT_EQ(logs(), kLogs);
}

// The sync that others' answers wait for while a large record is on its way to the disk carries none of the
// same connection's next event, which follows it.
TEST_F(GameSafeSyncs, AConnectionWithALargeRecordLetsTheSyncThatOthersWaitForGoFirst) {
    subjects[1].Send(CGESMTimeLog(std::string(std::size_t{1} << 20, 'x')));
    subjects[1].Submit();
    world.loop.RunPending();
    ASSERT_TRUE(world.loop.RunUntil([this] { return held.begun == 1; }));
    subjects[2].Submit();
    world.loop.RunPending();
    EXPECT_THAT(game->TakeCalls(), ElementsAre("StageDone 2"));

    held.Let(1);
    ASSERT_TRUE(world.loop.RunUntil([this] { return held.ended == 1 && held.begun == 2; }));
    world.loop.RunPending();
    EXPECT_THAT(game->TakeCalls(), IsEmpty());
    EXPECT_THAT(subjects[2].inbox.Names(), IsEmpty());

    held.Let(1);
    ASSERT_TRUE(world.loop.RunUntil([this] { return !subjects[2].inbox.Names().empty(); }));
    world.loop.RunPending();
    EXPECT_THAT(game->TakeCalls(), ElementsAre("StageDone 1"));
    OpenSyncs();
}

// Once the disk has rested from the last sync, a few records are synced at once, on the GUI thread, and
// their answer leaves in the same turn of the loop; a large record's sync, and one that follows a sync under
// way, run on the GameSafe's thread.
TEST_F(GameSafeSyncs, ASmallSyncIsMadeAtOnceWhileTheDiskIsIdle) {
    std::mutex mutex;
    std::vector<bool> onThisThread;
    const std::thread::id guiThread = std::this_thread::get_id();
    session->GameSafe().SetDiskSync([&, sync = held.Sync()](FileWriter& file) {
        {
            const std::scoped_lock lock(mutex);
            onThisThread.push_back(std::this_thread::get_id() == guiThread);
        }
        sync(file);
    });
    const auto places = [&] {
        const std::scoped_lock lock(mutex);
        return onThisThread;
    };

    // From the syncs of the session's start.
    while (!session->GameSafe().HasDiskRested()) {
        std::this_thread::yield();
    }
    held.Let(1);
    subjects[1].Submit();
    world.loop.RunPending();
    EXPECT_FALSE(session->GameSafe().IsSyncing());
    EXPECT_THAT(subjects[1].inbox.Names(), ElementsAre("CGEMS_PGX_Unlock"));

    subjects[2].Send(CGESMTimeLog(std::string(CGameSafe::kSyncAtOnceBytes, 'x')));
    world.loop.RunPending();
    ASSERT_TRUE(world.loop.RunUntil([this] { return held.begun == 2; }));
    subjects[0].Submit();
    world.loop.RunPending();
    EXPECT_THAT(subjects[0].inbox.Names(), IsEmpty());

    OpenSyncs();
    EXPECT_THAT(subjects[0].inbox.Names(), ElementsAre("CGEMS_PGX_Unlock"));
    EXPECT_THAT(places(), ElementsAre(true, false, false));

    // While another subject's answer waits to be handled, a small sync runs on the GameSafe's thread too.
    while (!session->GameSafe().HasDiskRested()) {
        std::this_thread::yield();
    }
    static_cast<void>(game->TakeCalls());
    std::shared_ptr<void> hold = Player(0).GetConnection()->HoldDelivery();
    subjects[0].Submit();
    subjects[1].Submit();
    world.loop.RunPending();
    EXPECT_THAT(game->TakeCalls(), ElementsAre("StageDone 1"));
    ASSERT_TRUE(world.loop.RunUntil([this] { return held.begun == 4; }));
    EXPECT_THAT(places(), ElementsAre(true, false, false, false));
    hold.reset();
    OpenSyncs();
    EXPECT_THAT(game->TakeCalls(), ElementsAre("StageDone 0"));
}

TEST_F(GameSafe, AnswersLeaveWhileADialogHoldsTheHandlerUp) {
    Events().Perform([this] {
        Events().Broadcast(CGEMS_PGX_Unlock());
        subjects[0].Submit();
        Settle();
        EXPECT_THAT(subjects[2].inbox.Names(), ElementsAre("CGEMS_PGX_Unlock"));
        EXPECT_THAT(game->TakeCalls(), IsEmpty());
    });
    EXPECT_THAT(game->TakeCalls(), ElementsAre("StageDone 0"));
}

TEST_F(GameSafe, ChangesGoToTheirOwnersOrToAll) {
    SetTable("globals", "x | 0");
    SetTable("subjects", "x | 0 | 0 | 0 | 0");
    CMultiVarTable& database = session->Database();
    Events().SendTablesToEachPlayer(kNoPeriod, database);
    Events().SendChanges(0, database, database);
    for (const int record : {1, 3}) {
        database.SetScope("subjects", record);
        database.SetValue("x", CValueReal(5));
    }
    Events().SendChanges(0, database, database);
    Settle();
    EXPECT_EQ(DescribeScopes(subjects[2].view.tables), "globals:0 subjects:2");
    EXPECT_EQ(subjects[1].Own("x"), 5);
    EXPECT_EQ(subjects[2].Number("subjects", "x", 1), 0);

    database.SetScope("globals", 0);
    database.SetValue("x", CValueReal(6));
    Events().SendChanges(0, database, database);
    Settle();
    EXPECT_THAT(Records(startRecords + 3), ElementsAre("1 CGEMS_PGX_DBModify 1", "-3 CGEMS_PGX_DBModify -1"));
}

TEST_F(GameSafe, ReplayGivesASubjectItsOwnRecordsAndTheBroadcasts) {
    Events().SendToPlayer(Player(1), CGEMS_PGX_GoStage());
    Events().SendToPlayer(Player(1), CGEMS_PGX_CheckerMessage());
    Events().SendToPlayer(Player(1), CGEMS_PGX_StartExtProgram());
    Events().SendToPlayer(Player(2), CGEMS_PGX_Unlock());
    Settle();
    const std::size_t records = Records().size();
    session->Restorer().SetReplayMode(true);
    subjects[1].Connect();
    // Before the client is handled, but in the same turn of the event loop.
    Events().Broadcast(CGEXXChangeState(13));
    Settle();

    EXPECT_THAT(subjects[1].inbox.Names(), ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo", "CGEMS_PGX_GoStage",
                                                       "CGEXXChangeState", "CGEMMEndReplay"));
    EXPECT_EQ(subjects[1].view.subject, 1);
    EXPECT_THAT(Replayed(subjects[2]), ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo", "CGEMS_PGX_Unlock",
                                                   "CGEXXChangeState", "CGEMMEndReplay"));
    EXPECT_THAT(Records(records),
                ElementsAre("-3 CGEXXChangeState -1", "-1 CGESMClientInfo -1", "-1 CGESMClientInfo -1"));
    EXPECT_THAT(game->TakeCalls(), IsEmpty());
}

// A reconnection in replay mode reads what its subject is sent, so that a peer who knows a slot's name cannot
// make the room read the whole file for each hello.
TEST_F(GameSafe, ReplayCostsWhatItSendsHoweverManyRecordsOthersHave) {
    Events().SendToPlayer(Player(1), CGEMS_PGX_GoStage());
    Settle();
    const auto replay = [this] {
        const AllocationMeter meter;
        EXPECT_THAT(Replayed(subjects[1]),
                    ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo", "CGEMS_PGX_GoStage", "CGEMMEndReplay"));
        return meter.Bytes();
    };
    const std::size_t alone = replay();
    // Recorded all the same, and nobody is still taking them in while the replay is metered.
    subjects[0].Disconnect();
    subjects[2].Disconnect();
    Settle();
    constexpr int kOthers = 20'000;
    for (int record = 0; record < kOthers; ++record) {
        Events().SendToPlayer(Player(record % 2 * 2), CGEMS_PGX_Unlock());
    }
    Settle();
    // The index takes in the records of a turn as the next one is written.
    Events().SendToPlayer(Player(0), CGEMS_PGX_Unlock());
    Settle();
    // Each record decoded would take a new event and its class name, 1.2 MB or more for them all.
    EXPECT_LT(replay(), alone + 64 * 1024);
}

// Enough records for the places of each tag to fill several blocks of the index's scratch file.
TEST_F(GameSafe, ReplayAfterALongSessionGivesEveryRecordInOrder) {
    constexpr int kTurns = 600;
    std::vector<std::string> expected{"CGEMSSessionInfo", "CGEMSIDInfo"};
    for (int turn = 0; turn < kTurns; ++turn) {
        Events().SendToPlayer(Player(1), CGEMS_PGX_GoStage());
        Events().SendToPlayer(Player(0), CGEMS_PGX_Unlock());
        Events().SendToPlayer(Player(1), CGEMS_PGX_Unlock());
        Events().SendToPlayer(Player(2), CGEMS_PGX_Unlock());
        expected.insert(expected.end(), {"CGEMS_PGX_GoStage", "CGEMS_PGX_Unlock"});
        if (turn % 10 == 9) {
            Events().Broadcast(CGEXXChangeState(13));
            expected.emplace_back("CGEXXChangeState");
        }
        if (turn % 50 == 49) {
            Settle();
        }
    }
    Settle();
    expected.emplace_back("CGEMMEndReplay");
    EXPECT_EQ(Replayed(subjects[1]), expected);
}

TEST_F(GameSafe, ClientThatWaitsForItsReplayGetsNoEventTwice) {
    session->Restorer().SetReplayMode(true);
    Events().Perform([this] {
        subjects[1].Connect();
        Settle();
        Events().SendToEachPlayer(CGEMS_PGX_PeriodParameters());
    });
    Settle();
    EXPECT_THAT(subjects[1].inbox.Names(), ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo",
                                                       "CGEMS_PGX_PeriodParameters", "CGEMMEndReplay"));
}

TEST_F(GameSafe, DamageEndsAReplayCleanly) {
    std::ofstream(Path(), std::ios::app | std::ios::binary) << "damaged";
    Events().Broadcast(CGEXXChangeState(13));
    EXPECT_THAT(Replayed(subjects[0]), ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo", "CGEMMEndReplay"));
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

// Bytes that another program added read as whole records, but not where the GameSafe wrote its own: a
// broadcast of another length, or a record of the same length for a subject.
TEST_F(GameSafe, ARecordOfAnotherLengthWhereABroadcastWasWrittenEndsAReplay) {
    EXPECT_THAT(ReplayAfterForeignRecord(kBroadcastTag, CGEMS_PGX_Unlock()),
                ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo", "CGEMMEndReplay"));
}

TEST_F(GameSafe, ARecordOfAnotherTagWhereABroadcastWasWrittenEndsAReplay) {
    EXPECT_THAT(ReplayAfterForeignRecord(0, CGEXXChangeState(5)),
                ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo", "CGEMMEndReplay"));
}

TEST_F(GameSafe, FailedWriteLeavesWholeRecordsAndWarnsOnce) {
    {
        const FullDisk disk(fs::file_size(Path()) + 10);
        Events().Broadcast(CGEMS_PGX_GoStage());
        Events().Broadcast(CGEMS_PGX_GoStage());
        Settle();
    }
    Events().Broadcast(CGEMS_PGX_Unlock());
    Settle();
    EXPECT_THAT(Records(startRecords), ElementsAre("-3 CGEMS_PGX_Unlock -1"));
    EXPECT_EQ(subjects[0].inbox.events.size(), 3u);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("140307_0905.gsf")));
    // Neither do the lost records count for a replay, whose places the later ones took.
    EXPECT_THAT(Replayed(subjects[0]),
                ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo", "CGEMS_PGX_Unlock", "CGEMMEndReplay"));
}

// A sync that fails, on the GameSafe's thread or at once, warns on the GUI thread, once, and the answers
// leave all the same, as after a failed write.
TEST_F(GameSafe, FailedSyncWarnsOnceAndTheAnswersLeave) {
    for (const auto& [index, atOnceBytes] :
         {std::pair{1, std::uint64_t{0}}, {2, CGameSafe::kSyncAtOnceBytes}}) {
        session->GameSafe().SetDiskSync([](FileWriter&) { throw FileError(std::errc::io_error); },
                                        atOnceBytes);
        subjects[index].Submit();
        Settle();
        EXPECT_THAT(subjects[index].inbox.Names(), ElementsAre("CGEMS_PGX_Unlock"));
    }
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("140307_0905.gsf")));
}

TEST_F(GameSafe, ExportNumbersTheRecordsAndStopsAtTheLastWholeOne) {
    Events().SendToPlayer(Player(1), CGEMS_PGX_GoStage(0, 12));
    Settle();
    StageStateNames names;
    names.SetStateName(12, "*** Offer ***");
    const fs::path text = folder / "export.gst";
    EXPECT_TRUE(ExportGameSafe(Path(), text, names));
    EXPECT_THAT(ReadLines(text),
                testing::IsSupersetOf({"0\tCGESMClientInfo\tm_namec1", "2\tCGESMClientInfo\tm_namec3",
                                       "5\tCGEMS_PGX_GoStage\ttarget\t1"}));
    EXPECT_EQ(ReadLines(text).back(), "5\tCGEMS_PGX_GoStage\tm_state\t*** Offer ***");

    const std::string whole = ReadWholeFile(Path());
    EXPECT_TRUE(ExportGameSafe(folder.Write("cut.gsf", whole.substr(0, whole.size() - 1)), text));
    EXPECT_EQ(ReadLines(text).back(), "4\tCGEMSIDInfo\towner\t-2");

    EXPECT_FALSE(ExportGameSafe(folder.Write("damaged.gsf", whole + "damaged"), text));
    EXPECT_EQ(ReadLines(text).back(), "5\tCGEMS_PGX_GoStage\tm_state\tStage1");
    EXPECT_FALSE(ExportGameSafe(folder.Write("newer.gsf", Bytes().Int32(39).Str()), text));
    EXPECT_FALSE(ExportGameSafe(folder / "none.gsf", text));
    EXPECT_FALSE(ExportGameSafe(Path(), Path()));
    EXPECT_THAT(TakeMessages(),
                ElementsAre(HasSubstr("illegal tag in record 6"), HasSubstr("unreadable version"),
                            "WriteError", HasSubstr("Could not export")));
}

TEST_F(GameSafe, ReadersShareTheNamesOfAChangeList) {
    const auto write = [this](std::string_view name, int changes) {
        const Bytes record =
            Bytes().Int32(kFileVersion).Int32(kReceivedTag).Raw(StageDoneWithTwoLongNames(changes));
        return folder.Write(name, record.Str());
    };
    const fs::path large = write("large.gsf", 70'000);
    {
        const AllocationMeter meter;
        GameSafeReader reader(large);
        const std::optional<GameSafeRecord> record = reader.ReadRecord();
        ASSERT_TRUE(record);
        EXPECT_EQ(dynamic_cast<const CGESM_PGX_StageDone&>(*record->event).changes.size(), 70'000U);
        // A copy of both names in every change would take 573 MB.
        EXPECT_LT(meter.Bytes(), 64 * fs::file_size(large));
    }
    // The export's lines carry both names, so its file follows them, but not its memory.
    const fs::path small = write("small.gsf", 2'000);
    const fs::path text = folder / "export.gst";
    const AllocationMeter meter;
    EXPECT_TRUE(ExportGameSafe(small, text));
    EXPECT_LT(meter.Bytes(), std::size_t{4} << 20);
    const std::string lastLine =
        fmt::format("0\tCGESM_PGX_StageDone\t {}\t{}\t1999\t", std::string(kLongNameLength, 't'),
                    std::string(kLongNameLength, 'v'));
    EXPECT_TRUE(ReadLines(text).back() == lastLine);
}

}  // namespace
}  // namespace murvel::test
