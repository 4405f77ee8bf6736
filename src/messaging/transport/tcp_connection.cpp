#include "messaging/transport/tcp_connection.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include "foundation/app/app.h"
#include "foundation/io/native_socket.h"
#include "foundation/objects/archive.h"
#include "messaging/events/session_events.h"

namespace murvel {
namespace {

using asio::ip::tcp;

constexpr std::size_t kWriteChunkBytes = 32 * 1024;
// Waiting events up to this size are kept as bytes, in pieces of about the other size, so that each piece's
// memory goes as soon as it has been written.
constexpr std::size_t kPackedEventBytes = 1024;
constexpr std::size_t kPackedPieceBytes = 2 * kWriteChunkBytes;
// A received record that is kept is kept in pieces of about this size, which go into a file as they are.
constexpr std::size_t kKeptPieceBytes = 64 * 1024;
// Those of a record that has grown as large as this: blocks that the system takes back when they are freed,
// whichever thread's heap they came from, so that large records leave no heap behind them.
constexpr std::size_t kLargeRecordBytes = 1024 * 1024;
// How often within the stall time a writer that the socket takes nothing from looks whether the peer has
// taken something meanwhile.
constexpr int kStallChecks = 4;
constexpr std::chrono::milliseconds kShortestStallCheck(1);

// The peer has said who it is.
bool Introduces(const CGameEvent& event) {
    const auto* hello = dynamic_cast<const CGESMClientInfo*>(&event);
    return hello != nullptr && !hello->name.empty();
}

std::size_t TotalSize(const std::vector<EncodedEvent>& events) {
    std::size_t size = 0;
    for (const EncodedEvent& event : events) {
        size += event.Size();
    }
    return size;
}

// Once the connection has been stopped, it reads no more than the limit's bytes, and only what has arrived:
// the GUI thread waits for them. What a record holds beyond its first few bytes counts against the total of
// what waits for the GUI thread over all connections, until the record has been read: so many connections
// that each begin a record cannot add up what they hold. Once that total is full, or once the record grows
// beyond what one connection may have waiting, it reads on only after `takeLargePlace` returns, which tells
// whether it took one of the budget's places. A record that counts, or lies in a place, waits for each of its
// next bytes no longer than the limits allow. Room that the reader makes for bytes still to come counts too.
class SocketSource : public ByteSource {
public:
    SocketSource(tcp::socket& socket, ReadableWait& readable, const PeerLimits& limits,
                 ReceivedBudget& budget, const std::atomic<bool>& stopped,
                 std::function<bool()> takeLargePlace)
        : m_socket(socket),
          m_readable(readable),
          m_budget(budget),
          m_limits(limits),
          m_limit(std::min(limits.introductionBytes, limits.recordBytes)),
          m_rest(limits.bytesAfterStop),
          m_silence(limits.silentRecordsEnd ? std::optional(limits.stallTime) : std::nullopt),
          m_stopped(stopped),
          m_takeLargePlace(std::move(takeLargePlace)) {}
    SocketSource(const SocketSource&) = delete;
    SocketSource& operator=(const SocketSource&) = delete;
    ~SocketSource() override { m_budget.Remove(m_counted); }

    // Once the last record's event, if any, has been queued, which then counts its bytes instead.
    void BeginRecord() {
        m_budget.Remove(std::exchange(m_counted, 0));
        m_recordBytes = 0;
        m_roomAhead = 0;
        m_largeAsked = false;
        m_large = false;
    }
    void SetLimit(std::size_t limit) { m_limit = limit; }
    // Those read since the record began. The archive reads ahead, so a record may count some of the next.
    std::size_t RecordBytes() const { return m_recordBytes; }
    // From then on, every byte read is kept until TakeKept, in pieces as large as the record so far, up to
    // kKeptPieceBytes, and beyond its first megabyte of kLargeRecordBytes: a small record takes about its own
    // bytes, and a large one is not moved into ever larger copies as it arrives.
    void KeepBytes() { m_keeps = true; }
    // The bytes kept from the stream's position `begin` to `end`; those before `end` are let go. Only the
    // record's own bytes are copied, so that many small records in one piece cost what they weigh.
    ReceivedRecord::Pieces TakeKept(std::uint64_t begin, std::uint64_t end) {
        ReceivedRecord::Pieces taken;
        std::uint64_t position = m_keptBegin - m_firstUnkept;
        auto next = m_kept.begin();
        for (; next != m_kept.end() && position < end; ++next) {
            std::string& piece = *next;
            const std::size_t pieceSize = piece.size();
            const std::uint64_t pieceEnd = position + pieceSize;
            const std::size_t from = std::max(begin, position + m_firstUnkept) - position;
            const std::size_t to = std::min(pieceEnd, end) - position;
            if (from < to) {
                // A piece that was made for more than came keeps none of its room in the event.
                const bool whole = from == 0 && to == pieceSize && piece.capacity() <= 2 * pieceSize;
                taken.push_back(whole ? std::move(piece) : piece.substr(from, to - from));
            }
            if (to < pieceSize) {
                m_firstUnkept = to;
                break;
            }
            m_firstUnkept = 0;
            position = pieceEnd;
        }
        m_kept.erase(m_kept.begin(), next);
        m_keptBegin = end;
        return taken;
    }
    // Whether the record holds a place for large records.
    bool IsLarge() const { return m_large; }

    std::size_t ReadSome(std::span<char> buffer) override {
        if (m_recordBytes > m_limit) {
            throw FileError(std::errc::message_size);
        }
        const bool counts = m_recordBytes > kFreeRecordBytes;
        if (!m_largeAsked && (m_recordBytes > m_limits.receivedBytes || (counts && m_budget.IsFull()))) {
            m_largeAsked = true;
            m_large = m_takeLargePlace();
        }
        // A record that fits into one read would otherwise pass any limit below the archive's buffer.
        if (m_limit - m_recordBytes < buffer.size()) {
            buffer = buffer.first(m_limit - m_recordBytes + 1);
        }
        const bool stopped = m_stopped;
        if (stopped) {
            if (m_rest == 0) {
                throw FileError(std::errc::connection_aborted);
            }
            buffer = buffer.first(std::min(buffer.size(), m_rest));
        }
        if (!m_readable.Wait(m_socket.native_handle(), m_large || counts ? m_silence : std::nullopt)) {
            throw FileError(stopped || m_stopped ? std::errc::connection_aborted : std::errc::timed_out);
        }
        std::error_code error;
        const std::size_t count = m_socket.read_some(asio::buffer(buffer.data(), buffer.size()), error);
        if (error) {
            throw FileError(error);
        }
        m_recordBytes += count;
        if (m_keeps && count > 0) {
            Keep(std::string_view(buffer.data(), count));
        }
        if (!m_large && m_recordBytes > kFreeRecordBytes) {
            Recount();
        }
        if (stopped) {
            m_rest -= count;
        }
        return count;
    }

    void NoteRoomAhead(std::uint64_t bytes) override {
        if (!m_large) {
            m_roomAhead += static_cast<std::size_t>(bytes);
            Recount();
        }
    }

private:
    // What a record may hold before it counts against the total: more than most of what a client says, and
    // little beside what each connection costs anyway.
    static constexpr std::size_t kFreeRecordBytes = 4 * 1024;

    void Recount() {
        const std::size_t counted =
            RecordWeight(m_limits, m_recordBytes - std::min(m_recordBytes, kFreeRecordBytes)) + m_roomAhead;
        m_budget.Add(counted - std::exchange(m_counted, counted));
    }

    void Keep(std::string_view bytes) {
        if (m_kept.empty() || m_kept.back().size() + bytes.size() > m_kept.back().capacity()) {
            const std::size_t most = m_recordBytes > kLargeRecordBytes ? kLargeRecordBytes : kKeptPieceBytes;
            m_kept.emplace_back().reserve(std::max(bytes.size(), std::min(most, m_recordBytes)));
        }
        m_kept.back().append(bytes);
    }

    tcp::socket& m_socket;
    ReadableWait& m_readable;
    ReceivedBudget& m_budget;
    const PeerLimits& m_limits;
    std::size_t m_limit;
    std::size_t m_rest;
    // How long a record that counts against the total may wait for its next bytes.
    const std::optional<std::chrono::milliseconds> m_silence;
    const std::atomic<bool>& m_stopped;
    const std::function<bool()> m_takeLargePlace;
    std::size_t m_recordBytes = 0;
    // What the record counts against the total. One in a place counts no more: the places have their own
    // share of it.
    std::size_t m_counted = 0;
    // What the reader holds for the record's bytes that are still to come.
    std::size_t m_roomAhead = 0;
    bool m_keeps = false;
    // From the stream's position m_keptBegin on, which lies m_firstUnkept bytes into the first piece. Few at
    // a time, and a list that is empty takes no memory, as an idle connection's is.
    std::vector<std::string> m_kept;
    std::uint64_t m_keptBegin = 0;
    std::size_t m_firstUnkept = 0;
    bool m_largeAsked = false;
    bool m_large = false;
};

// Adds to bytes that the caller keeps.
class AppendingSink : public ByteSink {
public:
    explicit AppendingSink(std::string& bytes) : m_bytes(bytes) {}

    void Write(std::string_view bytes) override { m_bytes += bytes; }

private:
    std::string& m_bytes;
};

}  // namespace

// Gathers small events into one packet, and sends large ones in pieces so that progress shows.
class TcpConnection::Sink : public ByteSink {
public:
    explicit Sink(TcpConnection& connection) : m_connection(connection) {}

    void Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const std::string_view piece = bytes.substr(0, kWriteChunkBytes - m_chunk.size());
            m_chunk += piece;
            bytes.remove_prefix(piece.size());
            if (m_chunk.size() == kWriteChunkBytes) {
                Flush();
            }
        }
    }

    // Each part that the socket takes counts as progress.
    void Flush() override {
        std::string_view rest = m_chunk;
        while (!rest.empty()) {
            std::error_code error;
            const std::size_t taken = SendWhatFits(m_connection.m_tcp.socket.native_handle(), rest, error);
            if (error) {
                throw FileError(error);
            }
            if (taken > 0) {
                rest.remove_prefix(taken);
                m_connection.NoteSent(taken);
            } else if (!m_connection.WaitForPeerToTake()) {
                throw FileError(std::errc::timed_out);
            }
        }
        m_chunk.clear();
    }

private:
    TcpConnection& m_connection;
    std::string m_chunk;
};

bool ReceivedBudget::IsFull() {
    const std::scoped_lock lock(m_mutex);
    return m_total > m_limit;
}

void ReceivedBudget::Add(std::size_t bytes) {
    const std::scoped_lock lock(m_mutex);
    m_total += bytes;
}

void ReceivedBudget::Remove(std::size_t bytes) {
    {
        const std::scoped_lock lock(m_mutex);
        m_total -= bytes;
    }
    m_room.notify_all();
}

void ReceivedBudget::WakeAll() {
    // Taken, so that a thread that has just found neither flag set is waiting already.
    { const std::scoped_lock lock(m_mutex); }
    m_room.notify_all();
}

bool ReceivedBudget::TakeLargePlace(const std::atomic<bool>& proceed, const std::atomic<bool>& end) {
    std::unique_lock lock(m_mutex);
    m_room.wait(lock, [&] { return proceed || end || m_largeTaken < m_largePlaces; });
    if (m_largeTaken == m_largePlaces) {
        return false;
    }
    ++m_largeTaken;
    return true;
}

void ReceivedBudget::ReturnLargePlaces(std::size_t count) {
    {
        const std::scoped_lock lock(m_mutex);
        m_largeTaken -= count;
    }
    m_room.notify_all();
}

bool ReceivedBudget::WaitForRoom(const std::atomic<std::size_t>& ownBytes, const std::atomic<bool>& proceed,
                                 const std::atomic<bool>& end) {
    std::unique_lock lock(m_mutex);
    m_room.wait(lock, [&] { return proceed || end || ownBytes == 0 || m_total <= m_limit; });
    return proceed || !end;
}

TcpConnection::TcpConnection(QIVApp& app, TcpSocket socket, const PeerLimits& limits,
                             std::shared_ptr<ReceivedBudget> budget)
    : m_app(app), m_limits(limits), m_budget(std::move(budget)), m_tcp(std::move(socket)), m_calls(app) {
    // These fail only when the peer has gone already, which the first read then reports.
    std::error_code ignored;
    // The socket itself does not block, so that the GUI thread can write what fits. The threads' reads and
    // writes still wait, since the library waits for them.
    m_tcp.socket.native_non_blocking(true, ignored);
    m_tcp.socket.set_option(tcp::no_delay(true), ignored);
    m_tcp.socket.set_option(tcp::socket::keep_alive(true), ignored);
    m_peerAddress = m_tcp.socket.remote_endpoint(ignored).address().to_string();
}

TcpConnection::~TcpConnection() {
    Break();
    for (std::thread* thread : {&m_receiveThread, &m_sendThread}) {
        if (thread->joinable()) {
            thread->join();
        }
    }
    m_budget->Remove(m_receivedBytes);
    m_budget->NoteTaken(m_received.size());
    m_budget->ReturnLargePlaces(m_largePlaces);
}

void TcpConnection::Start(EventReceiver& receiver) {
    m_receiver = &receiver;
    try {
        m_sendThread = std::thread([this] { SendAll(); });
        m_receiveThread = std::thread([this] { ReceiveAll(); });
    } catch (const std::system_error&) {
        ReportEnd();
    }
}

void TcpConnection::SendEvents(std::vector<EncodedEvent> events) {
    std::unique_lock lock(m_mutex);
    if (m_broken) {
        return;
    }
    if (!m_writing && m_outgoing.empty() && TotalSize(events) <= kWriteChunkBytes) {
        m_writing = true;
        lock.unlock();
        WriteAtOnce(events);
        return;
    }
    // Read under the lock, so that progress that the sending thread has just noted is never later than now.
    const auto now = std::chrono::steady_clock::now();
    if (m_backlogBytes == 0) {
        m_lastProgress = now;
    }
    const bool stalled = IsStalled(now);
    for (EncodedEvent& event : events) {
        m_backlogBytes += event.Size();
        QueueOutgoing(std::move(event));
    }
    lock.unlock();
    if (stalled) {
        Break();
    }
    m_somethingToSend.notify_one();
}

// Handing an answer to the sending thread would cost about as much as its trip to the peer, since that
// thread has to wake up first. So what the socket takes at once goes out from here, and only the rest waits
// for the thread, which writes it before anything else.
void TcpConnection::WriteAtOnce(const std::vector<EncodedEvent>& events) {
    MemorySink bytes;
    for (const EncodedEvent& event : events) {
        event.WriteTo(bytes);
    }
    std::string_view rest = bytes.Bytes();
    std::error_code error;
    while (!rest.empty()) {
        const std::size_t taken = SendWhatFits(m_tcp.socket.native_handle(), rest, error);
        if (taken == 0) {
            break;
        }
        rest.remove_prefix(taken);
    }
    std::unique_lock lock(m_mutex);
    m_writing = false;
    if (error) {
        lock.unlock();
        Break();
        return;
    }
    if (rest.empty()) {
        return;
    }
    // Nothing else can have been queued meanwhile, since only this thread queues.
    m_outgoing.emplace_back(std::string(rest));
    if (m_backlogBytes == 0) {
        m_lastProgress = std::chrono::steady_clock::now();
    }
    m_backlogBytes += rest.size();
    lock.unlock();
    m_somethingToSend.notify_one();
}

// Under the lock.
void TcpConnection::QueueOutgoing(EncodedEvent event) {
    if (event.Size() > kPackedEventBytes) {
        m_outgoing.emplace_back(std::move(event));
        return;
    }
    auto* bytes = m_outgoing.empty() ? nullptr : std::get_if<std::string>(&m_outgoing.back());
    if (bytes == nullptr || bytes->size() >= kPackedPieceBytes) {
        bytes = &std::get<std::string>(m_outgoing.emplace_back(std::string()));
    }
    AppendingSink sink(*bytes);
    event.WriteTo(sink);
}

// A record that is cut off gives its place back at once, with its bytes: no event keeps it, and the
// connection may live on until the receiver destroys it.
void TcpConnection::ReceiveAll() {
    const AppScope scope(m_app);
    bool cutOffInPlace = false;
    {
        SocketSource source(m_tcp.socket, m_readable, m_limits, *m_budget, m_stopped,
                            [this] { return TakeLargePlace(); });
        if (m_limits.keepsRecords) {
            source.KeepBytes();
        }
        try {
            CVersionArchive archive(source, kNoVersionWord);
            bool introduced = false;
            while (WaitToRead()) {
                const std::uint64_t begin = archive.Position();
                std::unique_ptr<CGameEvent> event = ReadEvent(archive);
                if (m_limits.keepsRecords) {
                    ReceivedRecord::Pieces record = source.TakeKept(begin, archive.Position());
                    if (event) {
                        event->receivedRecord.Keep(std::move(record));
                    }
                }
                if (!introduced && event && Introduces(*event)) {
                    introduced = true;
                    source.SetLimit(m_limits.recordBytes);
                }
                if (!QueueReceived(std::move(event), RecordWeight(m_limits, source.RecordBytes()),
                                   source.IsLarge())) {
                    break;
                }
                source.BeginRecord();
            }
        } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): see below
            // Whatever went wrong, the stream cannot be read any further.
        }
        cutOffInPlace = source.IsLarge();
    }
    if (cutOffInPlace) {
        ReturnLargePlace();
    }
    ReportEnd();
}

// Before the next record is read, so that no decoded event waits on this thread besides those that wait for
// the GUI thread. False when the connection is to end.
bool TcpConnection::WaitToRead() {
    if (!m_budget->WaitForRoom(m_receivedBytes, m_stopped, m_breaking)) {
        return false;
    }
    std::unique_lock lock(m_mutex);
    return WaitForRoom(lock);
}

// Many connections would otherwise add up one large record each, however little they may have waiting: a
// record larger than that waits for the network's place for one, which it keeps until its event has been
// handled. What a client says is small and never waits for one. Once the connection has been stopped or is
// breaking the record reads on without one, since the GUI thread may be waiting for it.
bool TcpConnection::TakeLargePlace() {
    if (!m_budget->TakeLargePlace(m_stopped, m_breaking)) {
        return false;
    }
    ++m_largePlaces;
    return true;
}

void TcpConnection::ReturnLargePlace() {
    --m_largePlaces;
    m_budget->ReturnLargePlaces(1);
}

// False when the connection is to end. What is left once it has been stopped is bounded by what the system
// had received for it and by the limits.
bool TcpConnection::QueueReceived(std::unique_ptr<CGameEvent> event, std::size_t bytes, bool large) {
    if (!event) {
        if (large) {
            ReturnLargePlace();
        }
        return true;
    }
    {
        const std::scoped_lock lock(m_mutex);
        if (m_stopped && ++m_eventsAfterStop > m_limits.eventsAfterStop) {
            return false;
        }
        m_received.push_back({std::move(event), bytes, large});
        m_receivedBytes += bytes;
        m_budget->Add(bytes);
        m_budget->NoteQueued();
    }
    RequestDelivery();
    return true;
}

// Every event is answered, so a peer that sends without reading would make the answers pile up here without
// end. While more than the limit waits for the peer, nothing more is read from it: the system then makes it
// wait in turn, and what is held for it stays bounded. A peer that reads, however slowly, is only slowed down
// by that, which cutting it off at once would not allow; one that takes nothing for the stall time is cut off
// as before, also when nothing more is sent to it. False when the connection is to end, though once it has
// been stopped what has been read is kept.
bool TcpConnection::WaitForRoom(std::unique_lock<std::mutex>& lock) {
    for (;;) {
        const bool full = m_receivedBytes > 0 && (m_received.size() >= m_limits.receivedEvents ||
                                                  m_receivedBytes >= m_limits.receivedBytes);
        if (m_broken) {
            return m_stopped || !full;
        }
        const bool backlogged = m_backlogBytes > m_limits.backlogBytes;
        if (!full && !backlogged) {
            return true;
        }
        if (!backlogged) {
            m_roomToReceive.wait(lock);
            continue;
        }
        const auto deadline = m_lastProgress + m_limits.stallTime;
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        m_roomToReceive.wait_until(lock, deadline);
    }
}

void TcpConnection::SendAll() {
    try {
        Sink sink(*this);
        for (Outgoing outgoing = WaitForOutgoing(); !outgoing.empty(); outgoing = WaitForOutgoing()) {
            for (auto& piece : outgoing) {
                if (const auto* bytes = std::get_if<std::string>(&piece)) {
                    sink.Write(*bytes);
                } else {
                    std::get<EncodedEvent>(piece).WriteTo(sink);
                }
                piece = std::string();
            }
            outgoing = {};
            sink.Flush();
            const std::scoped_lock lock(m_mutex);
            m_writing = false;
        }
    } catch (const std::exception&) {
        Break();
    }
}

// Empty when the connection is broken.
TcpConnection::Outgoing TcpConnection::WaitForOutgoing() {
    std::unique_lock lock(m_mutex);
    m_somethingToSend.wait(lock, [this] { return m_broken || (!m_writing && !m_outgoing.empty()); });
    if (m_broken) {
        m_outgoing.clear();
    }
    m_writing = true;
    return std::exchange(m_outgoing, {});
}

void TcpConnection::NoteSent(std::size_t bytes) {
    {
        const std::scoped_lock lock(m_mutex);
        m_backlogBytes -= bytes;
        m_lastProgress = std::chrono::steady_clock::now();
    }
    m_roomToReceive.notify_one();
}

// While the socket takes nothing. The system wakes a waiting writer only once a third of its buffer is free
// again, and a peer that reads slowly but steadily may take longer than the stall time to free that much; so
// the writer looks again well within the stall time, and whatever the socket then takes is progress. False
// when the peer has taken nothing for the stall time while more than the limit waits for it, which is thus
// noticed also when nothing more is sent to it and it sends nothing more.
bool TcpConnection::WaitForPeerToTake() {
    {
        const std::scoped_lock lock(m_mutex);
        if (IsStalled(std::chrono::steady_clock::now())) {
            return false;
        }
    }
    WaitWritable(m_tcp.socket.native_handle(),
                 std::max(m_limits.stallTime / kStallChecks, kShortestStallCheck));
    return true;
}

bool TcpConnection::IsStalled(std::chrono::steady_clock::time_point now) const {
    return m_backlogBytes > m_limits.backlogBytes && now - m_lastProgress >= m_limits.stallTime;
}

// Wakes both threads, wherever they wait. The receiving one then reports the loss. Once the connection has
// been stopped its receiving side is left as it is, since some systems would drop what they hold for it; that
// thread has been woken otherwise.
void TcpConnection::Break() {
    {
        const std::scoped_lock lock(m_mutex);
        m_broken = true;
        m_breaking = true;
    }
    m_budget->WakeAll();
    std::error_code ignored;
    m_tcp.socket.shutdown(m_stopped ? tcp::socket::shutdown_send : tcp::socket::shutdown_both, ignored);
    m_roomToReceive.notify_one();
    m_somethingToSend.notify_one();
}

void TcpConnection::ReportEnd() {
    Break();
    {
        const std::scoped_lock lock(m_mutex);
        m_lossToReport = true;
    }
    RequestDelivery();
}

void TcpConnection::RequestDelivery() {
    {
        const std::scoped_lock lock(m_mutex);
        if (std::exchange(m_deliveryPending, true)) {
            return;
        }
    }
    m_calls.Post([this] { Deliver(); });
}

// Takes one event and asks again for the next, behind what the other connections have asked for meanwhile:
// so the connections take turns, and one subject's answer waits for at most about one event of each other
// connection, however much a busy peer has sent. A dialog that the receiver opens may run it again from
// within.
void TcpConnection::Deliver() {
    {
        const std::scoped_lock lock(m_mutex);
        m_deliveryPending = false;
    }
    if (m_deliveryPaused || m_deliveryHolds > 0) {
        return;
    }
    if (!PassOn(1)) {
        return;
    }
    if (ReceivedCount() > 0) {
        RequestDelivery();
    } else if (TakeLoss()) {
        m_receiver->OnConnectionLost();
    }
}

// The receiving side is not shut down, since some systems would then drop what they hold for it. Woken, the
// receiving thread reads what is there and no more, so the wait is short; a peer that goes on sending is cut
// off by the limits. The delivery that it requests finds nothing more, or only the loss.
void TcpConnection::FinishReceiving() {
    m_stopped = true;
    m_readable.Wake();
    Break();
    if (m_receiveThread.joinable()) {
        m_receiveThread.join();
    }
    PassOn(ReceivedCount(), true);
}

void TcpConnection::PauseDelivery() {
    m_deliveryPaused = true;
}

void TcpConnection::ResumeDelivery() {
    m_deliveryPaused = false;
    if (PassOn(ReceivedCount())) {
        RequestDelivery();
    }
}

// Its bytes go on counting until the hold is let go.
std::shared_ptr<void> TcpConnection::HoldDelivery() {
    const Passing held = std::exchange(m_passing, {});
    ++m_deliveryHolds;
    return std::shared_ptr<void>(nullptr, [this, alive = std::weak_ptr(m_alive), held](void*) {
        if (alive.expired()) {
            return;
        }
        NoteHandled(held);
        if (--m_deliveryHolds == 0) {
            RequestDelivery();
        }
    });
}

// False when the receiver has destroyed the connection. An event's bytes count as waiting until the receiver
// is done with it. A dialog that the receiver opens may hand over more from within.
bool TcpConnection::PassOn(std::size_t count, bool evenWhileHeld) {
    const std::weak_ptr<bool> alive = m_alive;
    for (; count > 0 && !alive.expired() && (evenWhileHeld || m_deliveryHolds == 0); --count) {
        Received received = TakeReceived();
        if (!received.event) {
            continue;
        }
        const Passing outer = std::exchange(m_passing, {received.bytes, received.large});
        m_receiver->OnEventReceived(std::move(received.event));
        if (!alive.expired()) {
            NoteHandled(std::exchange(m_passing, outer));
        }
    }
    return !alive.expired();
}

std::size_t TcpConnection::ReceivedCount() {
    const std::scoped_lock lock(m_mutex);
    return m_received.size();
}

TcpConnection::Received TcpConnection::TakeReceived() {
    const std::scoped_lock lock(m_mutex);
    if (m_received.empty()) {
        return {};
    }
    Received received = std::move(m_received.front());
    m_received.pop_front();
    m_budget->NoteTaken(1);
    return received;
}

void TcpConnection::NoteHandled(const Passing& passed) {
    if (passed.bytes == 0) {
        return;
    }
    {
        const std::scoped_lock lock(m_mutex);
        m_receivedBytes -= passed.bytes;
        m_budget->Remove(passed.bytes);
    }
    if (passed.large) {
        ReturnLargePlace();
    }
    m_roomToReceive.notify_one();
}

bool TcpConnection::TakeLoss() {
    const std::scoped_lock lock(m_mutex);
    return m_received.empty() && std::exchange(m_lossToReport, false);
}

}  // namespace murvel
