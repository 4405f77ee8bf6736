// An event as the bytes of its tagged record. Copies share the bulk of the bytes, so an event for a whole
// room is serialised once and held once, however many connections still have to send it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/io/byte_stream.h"
#include "messaging/game_event.h"

namespace murvel {

class CMultiVarTable;

class EncodedEvent {
public:
    explicit EncodedEvent(const CGameEvent& event);
    // The event with the fields of the record that brought it, as they came, and its header as it is now: a
    // large message that is recorded is not encoded again. The record must be the one that the event was
    // read from.
    EncodedEvent(const CGameEvent& event, std::shared_ptr<const ReceivedRecord::Pieces> record);

    // Gives this copy the header of a message from Sorvane to that subject.
    void Stamp(std::int64_t time, int target);

    bool IsRecorded() const { return m_recorded; }
    std::string_view ClassName() const { return m_className; }
    std::size_t Size() const;
    void WriteTo(ByteSink& sink) const;

private:
    friend class EncodedTables;

    std::string_view m_className;
    // The tag, the class name and the header.
    std::string m_head;
    // Null for a received record, whose pieces hold the fields from m_fieldsBegin on, behind the record's
    // head.
    std::shared_ptr<const std::string> m_sharedFields;
    std::shared_ptr<const ReceivedRecord::Pieces> m_received;
    std::size_t m_fieldsBegin = 0;
    std::size_t m_receivedSize = 0;
    std::string m_ownFields;
    bool m_recorded;
};

// Writes the bytes of EncodedEvent(event) straight to the sink, without holding them: a large text goes out
// as it is. It does not flush the sink.
void WriteEncoded(const CGameEvent& event, ByteSink& sink);

// The CGEMS_PGX_DBReplace messages that bring the same tables to many subjects. They differ only in the open
// scopes, so the tables are serialised once.
class EncodedTables {
public:
    EncodedTables(int period, const CMultiVarTable& tables);

    // With the scopes "globals" and the subject's own record of "subjects".
    EncodedEvent ForSubject(int subject) const;

private:
    EncodedEvent m_message;
};

}  // namespace murvel
