#include "calc/changes/modification.h"

#include <cstddef>
#include <unordered_map>

#include <fmt/format.h>

#include "calc/values/value_archive.h"
#include "foundation/io/text_stream.h"
#include "foundation/lazy_deque.h"
#include "foundation/objects/archive.h"

namespace murvel {
namespace {

// The table and variable names of a change list, each once, in the order of first use.
class NameTable {
public:
    // Before the names of that many rows are added.
    void Reserve(std::size_t rows) {
        m_indexOfName.reserve(2 * rows);
        m_indexOfText.reserve(2 * rows);
    }

    // The rows of a list share their names, so a name is looked up by its text only once: otherwise each row
    // would hash and compare names of up to kMaxNameLength characters.
    void Add(const SharedName& name) {
        const std::string& text = name.Text();
        if (m_indexOfText.contains(&text)) {
            return;
        }
        // The view is valid while the list lives, as its names do.
        const auto [entry, added] =
            m_indexOfName.try_emplace(std::string_view(text), static_cast<std::int32_t>(m_names.size()));
        if (added) {
            m_names.push_back(text);
        }
        m_indexOfText.emplace(&text, entry->second);
    }

    // A text list. Each name read goes straight into the name that the changes share.
    void Serialize(CVersionArchive& archive) {
        if (archive.IsStoring()) {
            archive.TextList(m_names);
            return;
        }
        const int shortCount = archive.Read<std::uint16_t>();
        for (int remaining = shortCount == kEscape16 ? archive.ReadCount() : shortCount; remaining > 0;
             --remaining) {
            std::string name = archive.ReadText();
            archive.Require(name.size() <= kMaxNameLength);
            m_shared.emplace_back(std::move(name));
        }
    }

    // A name is stored as its index.
    std::int32_t IndexOf(const SharedName& name) const { return m_indexOfText.at(&name.Text()); }
    std::int32_t ReadIndex(CVersionArchive& archive) const {
        const int index = archive.ReadCount();
        archive.Require(index < std::ssize(m_shared));
        return index;
    }
    // The changes read share the list's copy.
    const SharedName& Name(std::int32_t index) const { return m_shared[index]; }

private:
    // Longer than any name of a table or a variable.
    static constexpr std::size_t kMaxNameLength = 4096;
    // A text list's 16-bit count, which says that a 32-bit one follows.
    static constexpr int kEscape16 = 0xFFFF;

    std::vector<std::string> m_names;
    // Grown by blocks rather than moved into ever larger copies, which would leave the memory full of holes.
    LazyDeque<SharedName> m_shared;
    std::unordered_map<std::string_view, std::int32_t> m_indexOfName;
    // By the address of each shared text that has been added.
    std::unordered_map<const std::string*, std::int32_t> m_indexOfText;
};

// A change as it is read: the names as indices, and the value, if any, as an index into the values read. The
// changes are made once all have been read, into a list of their number, and those read go as it fills: so a
// long list takes hardly more than its changes' own memory, where growing it as the changes come would hold
// up to three times that.
struct ReadChange {
    std::int32_t record = 0;
    std::int32_t table = 0;
    std::int32_t variable = 0;
    std::int32_t value = kNoValue;

    static constexpr std::int32_t kNoValue = -1;
};

}  // namespace

const std::string& SharedName::Empty() {
    static const std::string empty;
    return empty;
}

void QIVDBModificationArray::Serialize(CVersionArchive& archive) {
    NameTable names;
    if (archive.IsStoring()) {
        names.Reserve(size());
        for (const QIVDBModification& change : *this) {
            names.Add(change.table);
            names.Add(change.variable);
        }
        names.Serialize(archive);
        archive.List(*this, [&](QIVDBModification& change) {
            archive.Int32(change.record);
            SerializeOptionalValue(archive, change.value);
            archive.Write(names.IndexOf(change.table));
            archive.Write(names.IndexOf(change.variable));
        });
        return;
    }
    names.Serialize(archive);
    LazyDeque<ReadChange> read;
    LazyDeque<CValue> values;
    for (int remaining = archive.ReadCount(); remaining > 0; --remaining) {
        ReadChange& change = read.emplace_back();
        archive.Int32(change.record);
        std::optional<CValue> value;
        SerializeOptionalValue(archive, value);
        if (value) {
            change.value = static_cast<std::int32_t>(values.size());
            values.push_back(std::move(*value));
        }
        change.table = names.ReadIndex(archive);
        change.variable = names.ReadIndex(archive);
    }
    clear();
    shrink_to_fit();
    reserve(read.size());
    for (; !read.empty(); read.pop_front()) {
        const ReadChange& change = read.front();
        push_back({names.Name(change.table), names.Name(change.variable), change.record,
                   change.value == ReadChange::kNoValue ? std::nullopt
                                                        : std::optional(std::move(values[change.value]))});
    }
}

void QIVDBModificationArray::WriteText(TextWriter& file, std::string_view prefix) const {
    for (const QIVDBModification& change : *this) {
        file.Write(prefix);
        file.Write(" ");
        file.Write(change.table.Text());
        file.Write("\t");
        file.Write(change.variable.Text());
        file.WriteLine(fmt::format("\t{}\t{}", change.record, change.value.value_or(CValue()).ToText()));
    }
}

}  // namespace murvel
