// The base of every message between Sorvane and Mirrel, and of the events that each posts to itself.
//
// A class's name gives its direction after "CGE": MS goes from Sorvane to Mirrel, SM from Mirrel to Sorvane,
// MM stays in Sorvane, SS stays in Mirrel, and XX is both sent and handled by Sorvane. The classes themselves
// are in events/.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/objects/object.h"

namespace murvel {

class CGEHandler;
class EventFields;
class StageStateNames;
class TextWriter;

// As the source or target of an event.
inline constexpr int kNoSubject = -1;

// An event's owner is a subject's index or one of these. A new event replaces the pending ones of its owner.
inline constexpr int kNoOwner = -2;
inline constexpr int kEveryOwner = -1;

enum class EventPriority { Low = -1, Normal = 0, High = 1 };

// The first 20 bytes of every event.
struct EventHeader {
    // Mirrel stamps its steady clock's milliseconds, Sorvane the seconds since 1970.
    std::int64_t time = 0;
    std::int32_t source = kNoSubject;
    std::int32_t target = kNoSubject;
    std::int32_t owner = kNoOwner;

    void SerializeHeader(CVersionArchive& archive);
};

// The bytes of the record that brought an event over a connection, in the pieces in which they were read, so
// that the GameSafe can keep them as they came instead of encoding the event again. A copy of the event may
// be changed, so it does not take them.
class ReceivedRecord {
public:
    using Pieces = std::vector<std::string>;

    ReceivedRecord() = default;
    ReceivedRecord(const ReceivedRecord& /*other*/) {}
    // A copy takes nothing of what the other holds.
    ReceivedRecord& operator=(const ReceivedRecord& other) {
        if (this != &other) {
            m_pieces.reset();
        }
        return *this;
    }
    ~ReceivedRecord() = default;

    void Keep(Pieces pieces) { m_pieces = std::make_shared<const Pieces>(std::move(pieces)); }
    // Null when the event did not come over a connection that keeps its records, or has been taken already.
    std::shared_ptr<const Pieces> Take() { return std::move(m_pieces); }

private:
    std::shared_ptr<const Pieces> m_pieces;
};

class CGameEvent : public QIVObject, public EventHeader {
public:
    MURVEL_PERSISTENT("CGameEvent")

    // The header, then the fields.
    void Serialize(CVersionArchive& archive) final;

    // The event as lines of text, each beginning with the prefix and the class name. An event that is not
    // recorded writes nothing.
    void WriteText(TextWriter& file, std::string_view prefix, const StageStateNames& stateNames) const;

    // Names the class's own fields in wire order, once for reading, writing and the text form.
    virtual void ListFields(EventFields& /*fields*/) {}

    // Calls the handler's operation for this class.
    virtual void Dispatch(CGEHandler& /*handler*/) {}

    virtual EventPriority GetPriority() const { return EventPriority::Normal; }

    // Whether the GameSafe keeps events of this class.
    virtual bool IsRecorded() const { return true; }

    // Set by the connection that received the event, and only before it hands the event on.
    ReceivedRecord receivedRecord;
};

// What Mirrel sends. Sorvane acts on no other class that reaches it over a connection.
class ClientMessage : public CGameEvent {};

// The next event of a stream, or null for a record that holds none. Throws StreamError.
std::unique_ptr<CGameEvent> ReadEvent(CVersionArchive& archive);

}  // namespace murvel
