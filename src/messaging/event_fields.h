// What an event's ListFields talks to. The same list of calls reads the fields from an archive, writes them
// to one, or prints them as text. A label is printed as it stands, with its TAB if it has one.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/objects/archive.h"
#include "foundation/objects/arrays.h"
#include "foundation/text/packed_texts.h"

namespace murvel {

class CGameEvent;
class StageStateNames;
class TextWriter;

class EventFields {
public:
    // Whether the text form of a list repeats the line's head before each number and before the line end.
    enum class ListStyle { HeadOnce, HeadRepeated };

    explicit EventFields(CVersionArchive& archive) : m_archive(&archive) {}
    EventFields(TextWriter& file, std::string_view prefix, std::string_view className,
                const StageStateNames& stateNames);

    void Number(std::string_view label, std::int32_t& value);
    // Printed as the state's name.
    void State(std::string_view label, std::int32_t& state);
    void Text(std::string_view label, std::string& text);
    // Printed as "yes" or "no".
    void Flag32(std::string_view label, bool& flag);
    void Flag16(std::string_view label, bool& flag);
    void Numbers(std::string_view label, CLongArray& numbers, ListStyle style);
    // Printed with a TAB before and a line end after each text.
    void Texts(std::string_view label, PackedTexts& texts);

    // Any 32-bit code travels; only one that has a name is printed.
    template <typename Enum>
    void Code(std::string_view label, Enum& code, std::span<const std::string_view> names) {
        if (m_archive != nullptr) {
            m_archive->Enum32(code);
        } else if (const auto index = static_cast<std::size_t>(code); index < names.size()) {
            PrintLine(label, names[index]);
        }
    }

    // A value that has a Serialize and a WriteText of its own.
    template <typename Value>
    void Nested(Value& value) {
        if (m_archive != nullptr) {
            value.Serialize(*m_archive);
        } else {
            value.WriteText(*m_file, m_head);
        }
    }

    // A count, then the elements, each of which has a ListFields.
    template <typename Element>
    void Records(std::vector<Element>& elements) {
        if (m_archive != nullptr) {
            m_archive->List(elements, [this](Element& element) { element.ListFields(*this); });
            return;
        }
        for (Element& element : elements) {
            element.ListFields(*this);
        }
    }

    // Another event or null, as a tagged record.
    template <typename Event>
    void NestedEvent(std::string_view label, std::unique_ptr<Event>& event) {
        if (m_archive != nullptr) {
            m_archive->Object(event, Nulls::Allowed);
        } else if (event) {
            PrintEvent(label, *event);
        }
    }

    // Fields that the text form leaves out: `serialize` gets the archive.
    template <typename Serialize>
    void Unprinted(Serialize serialize) {
        if (m_archive != nullptr) {
            serialize(*m_archive);
        }
    }

    // These two affect the text form only.
    void PrintLine(std::string_view label, std::string_view value);
    void PrintLineEnd();

private:
    void PrintEvent(std::string_view label, const CGameEvent& event);

    CVersionArchive* m_archive = nullptr;
    TextWriter* m_file = nullptr;
    const StageStateNames* m_stateNames = nullptr;
    std::string_view m_prefix;
    std::string m_head;
};

}  // namespace murvel
