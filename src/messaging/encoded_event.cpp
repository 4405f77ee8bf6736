/*
 * Turns game events into bytes that can be written to several sinks without encoding the fields
 * again. An encoded event is a head, the fields, and a tail of its own, written in that order. The
 * fields are either encoded here or taken from the pieces of a received record, whose old head is
 * skipped. As the head is kept apart, a new time and target can be stamped on without touching the
 * fields. WriteEncoded keeps nothing and sends head and fields straight to a sink.
 */
#include "messaging/encoded_event.h"

#include <algorithm>

#include "calc/context/multi_var_table.h"
#include "foundation/objects/archive.h"
#include "foundation/text/standard_names.h"
#include "messaging/event_fields.h"
#include "messaging/events/treatment_events.h"

namespace murvel {
namespace {

constexpr std::uint8_t kObjectTag = 0;

// HeadLength reads these three back in the same order, so the two must change together.
void StoreHead(CVersionArchive& archive, std::string_view className, EventHeader header) {
    archive.Write(kObjectTag);
    archive.WriteText(className);
    header.SerializeHeader(archive);
}

std::string EncodeHead(std::string_view className, EventHeader header) {
    return StoreToBytes([&](CVersionArchive& archive) { StoreHead(archive, className, header); });
}

// Passes everything on but the flushes.
class UnflushedSink : public ByteSink {
public:
    explicit UnflushedSink(ByteSink& sink) : m_sink(sink) {}

    void Write(std::string_view bytes) override { m_sink.Write(bytes); }
    void Flush() override {}

private:
    ByteSink& m_sink;
};

template <typename Store>
std::shared_ptr<const std::string> StoreToShared(Store store) {
    return std::make_shared<const std::string>(StoreToBytes(store));
}

// Serialisation serves both directions and so is not const, but storing changes nothing.
template <typename T>
T& ForStoring(const T& value) {
    return const_cast<T&>(value);
}

// The length of a received record's tag, class name and header, which lie within its first few pieces.
std::size_t HeadLength(const ReceivedRecord::Pieces& record) {
    // Saves joining a long record just to measure its head, which must fit into this many bytes.
    // Two pieces of 3000 bytes give 3000 + 1096.
    constexpr std::size_t kLongestHead = 4096;
    std::string head;
    for (auto piece = record.begin(); piece != record.end() && head.size() < kLongestHead; ++piece) {
        head += piece->substr(0, kLongestHead - head.size());
    }
    return LoadFromBytes(head, [](CVersionArchive& archive) {
        archive.Read<std::uint8_t>();
        archive.ReadText();
        EventHeader header;
        header.SerializeHeader(archive);
        return static_cast<std::size_t>(archive.Position());
    });
}

std::size_t TotalSize(const ReceivedRecord::Pieces& pieces) {
    std::size_t size = 0;
    for (const std::string& piece : pieces) {
        size += piece.size();
    }
    return size;
}

}  // namespace

EncodedEvent::EncodedEvent(const CGameEvent& event)
    : m_className(event.StoredName()),
      m_head(EncodeHead(m_className, event)),  // NOLINT(cppcoreguidelines-slicing): only the header is wanted
      m_sharedFields(StoreToShared([&event](CVersionArchive& archive) {
          EventFields fields(archive);
          ForStoring(event).ListFields(fields);
      })),
      m_recorded(event.IsRecorded()) {}

// The record must not be null. Members are initialised in the order of their declaration, whatever
// the order here, so m_received has to be declared before m_fieldsBegin, and both before
// m_receivedSize.
EncodedEvent::EncodedEvent(const CGameEvent& event, std::shared_ptr<const ReceivedRecord::Pieces> record)
    : m_className(event.StoredName()),
      m_head(EncodeHead(m_className, event)),  // NOLINT(cppcoreguidelines-slicing): only the header is wanted
      m_received(std::move(record)),
      m_fieldsBegin(HeadLength(*m_received)),
      m_receivedSize(TotalSize(*m_received) - m_fieldsBegin),
      m_recorded(event.IsRecorded()) {}

void WriteEncoded(const CGameEvent& event, ByteSink& sink) {
    UnflushedSink unflushed(sink);
    CVersionArchive archive(unflushed, kNoVersionWord);
    StoreHead(archive, event.StoredName(), event);  // NOLINT(cppcoreguidelines-slicing): only the header
    EventFields fields(archive);
    ForStoring(event).ListFields(fields);
    // Hands on what the archive may still hold. The sink itself is not flushed by this; that is
    // left to the caller.
    archive.Flush();
}

void EncodedEvent::Stamp(std::int64_t time, int target) {
    m_head = EncodeHead(m_className, {.time = time, .target = target});
}

// Has to agree with what WriteTo writes, part by part.
std::size_t EncodedEvent::Size() const {
    return m_head.size() + (m_received ? m_receivedSize : m_sharedFields->size()) + m_ownFields.size();
}

void EncodedEvent::WriteTo(ByteSink& sink) const {
    sink.Write(m_head);
    if (m_received) {
        // With 50 bytes to skip and pieces of 30 and 100, the first piece is passed over and
        // leaves 20, and the second is written from its byte 20 on. Later pieces are written
        // whole.
        std::size_t skipped = m_fieldsBegin;
        for (const std::string& piece : *m_received) {
            if (skipped < piece.size()) {
                sink.Write(std::string_view(piece).substr(skipped));
            }
            skipped -= std::min(skipped, piece.size());
        }
    } else {
        sink.Write(*m_sharedFields);
    }
    sink.Write(m_ownFields);
}

// An empty message supplies the class name and the head; its fields are then replaced by the
// period and the tables, encoded once for all subjects.
EncodedTables::EncodedTables(int period, const CMultiVarTable& tables) : m_message(CGEMS_PGX_DBReplace()) {
    m_message.m_sharedFields = StoreToShared([&](CVersionArchive& archive) {
        archive.Write<std::int32_t>(period);
        ForStoring(tables).SerializeTables(archive);
    });
}

// The copy shares the encoded tables through the pointer, so each subject costs only a head and
// its scopes. These go into m_ownFields, which WriteTo puts behind the tables.
EncodedEvent EncodedTables::ForSubject(int subject) const {
    CMultiVarTable scopes;
    scopes.SetScopes2(strGlobals, 0, strSubjects, subject);
    EncodedEvent message = m_message;
    message.m_ownFields = StoreToBytes([&](CVersionArchive& archive) { scopes.SerializeScopes(archive); });
    return message;
}

}  // namespace murvel
