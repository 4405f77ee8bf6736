/*
 * Carries each field of an event either to an archive or to a text file, depending on which
 * constructor built the object: one sets m_archive, the other m_file, and the other pointer stays
 * null. Each call tests these pointers, so one ListFields serves loading, saving and printing.
 * Fields are passed by reference because a loading archive writes into them.
 */
#include "messaging/event_fields.h"

#include <fmt/format.h>

#include "foundation/io/text_stream.h"
#include "foundation/text/text.h"
#include "messaging/game_event.h"
#include "model/subject_state.h"

namespace murvel {

// The prefix is kept as a view, so its characters must outlive this object; m_head is a copy of
// its own.
EventFields::EventFields(TextWriter& file, std::string_view prefix, std::string_view className,
                         const StageStateNames& stateNames)
    : m_file(&file),
      m_stateNames(&stateNames),
      m_prefix(prefix),
      m_head(fmt::format("{}{}\t", prefix, className)) {}

void EventFields::Number(std::string_view label, std::int32_t& value) {
    if (m_archive != nullptr) {
        m_archive->Int32(value);
    } else {
        PrintLine(label, std::to_string(value));
    }
}

void EventFields::State(std::string_view label, std::int32_t& state) {
    if (m_archive != nullptr) {
        m_archive->Int32(state);
    } else {
        PrintLine(label, m_stateNames->GetStateName(state));
    }
}

// Needs no branch: Unprinted does nothing without an archive, and PrintLine does nothing without a
// file.
void EventFields::Text(std::string_view label, std::string& text) {
    Unprinted([&text](CVersionArchive& archive) { archive.Text(text); });
    PrintLine(label, text);
}

void EventFields::Flag32(std::string_view label, bool& flag) {
    Unprinted([&flag](CVersionArchive& archive) { archive.Flag32(flag); });
    PrintLine(label, YesNoText(flag));
}

// Prints just as Flag32 does; only the archive call differs, so swapping the two changes the
// stored record but not the text.
void EventFields::Flag16(std::string_view label, bool& flag) {
    Unprinted([&flag](CVersionArchive& archive) { archive.As<std::uint16_t>(flag); });
    PrintLine(label, YesNoText(flag));
}

void EventFields::Numbers(std::string_view label, CLongArray& numbers, ListStyle style) {
    if (m_archive != nullptr) {
        m_archive->Int32Array(numbers);
        return;
    }
    // With numbers 3 and 5, HeadOnce gives the label, TAB 3, TAB 5. HeadRepeated puts m_head
    // before each TAB and once more at the end, so even an empty list prints the head twice.
    const std::string_view repeated = style == ListStyle::HeadRepeated ? m_head : std::string_view();
    std::string list;
    for (const std::int32_t number : numbers) {
        list += fmt::format("{}\t{}", repeated, number);
    }
    PrintLine(label, list.append(repeated));
}

void EventFields::Texts(std::string_view label, PackedTexts& texts) {
    if (m_archive != nullptr) {
        m_archive->TextList(texts);
        return;
    }
    // The line is left open here and is ended by the first text, so an empty list leaves it
    // unfinished until the caller prints a line end.
    m_file->Write(fmt::format("{}{}", m_head, label));
    for (const std::string_view text : texts) {
        m_file->WriteLine(fmt::format("\t{}", text));
    }
}

void EventFields::PrintLine(std::string_view label, std::string_view value) {
    if (m_file != nullptr) {
        m_file->WriteLine(fmt::format("{}{}{}", m_head, label, value));
    }
}

void EventFields::PrintLineEnd() {
    if (m_file != nullptr) {
        m_file->WriteLine();
    }
}

// Reached only in text form, so m_file is not tested. The nested event gets the bare prefix plus
// the label, without this event's class name.
void EventFields::PrintEvent(std::string_view label, const CGameEvent& event) {
    event.WriteText(*m_file, fmt::format("{}{}", m_prefix, label), *m_stateNames);
}

}  // namespace murvel
