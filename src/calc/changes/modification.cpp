#include "calc/changes/modification.h"

#include <cstddef>
#include <unordered_map>

#include <fmt/format.h>

#include "calc/values/value_archive.h"
#include "foundation/io/text_stream.h"
#include "foundation/objects/archive.h"

namespace murvel {
namespace {

// The table and variable names of a change list, each once, in the order of first use.
class NameTable {
public:
    void Add(const std::string& name) {
        if (m_indexOfName.try_emplace(name, static_cast<std::int32_t>(m_names.size())).second) {
            m_names.push_back(name);
        }
    }

    void Serialize(CVersionArchive& archive) { archive.TextList(m_names); }

    // A name is stored as its index.
    void SerializeName(CVersionArchive& archive, std::string& name) {
        if (archive.IsStoring()) {
            archive.Write(m_indexOfName.at(name));
            return;
        }
        const int index = archive.ReadCount();
        archive.Require(index < std::ssize(m_names) && m_names[index].size() <= kMaxNameLength);
        name = m_names[index];
    }

private:
    // Every change gets its own copy of a name, so a short message could otherwise fill the memory.
    static constexpr std::size_t kMaxNameLength = 4096;

    std::vector<std::string> m_names;
    std::unordered_map<std::string, std::int32_t> m_indexOfName;
};

}  // namespace

void QIVDBModificationArray::Serialize(CVersionArchive& archive) {
    NameTable names;
    if (archive.IsStoring()) {
        for (const QIVDBModification& change : *this) {
            names.Add(change.table);
            names.Add(change.variable);
        }
    }
    names.Serialize(archive);
    archive.List(*this, [&](QIVDBModification& change) {
        archive.Int32(change.record);
        SerializeOptionalValue(archive, change.value);
        names.SerializeName(archive, change.table);
        names.SerializeName(archive, change.variable);
    });
}

void QIVDBModificationArray::WriteText(TextWriter& file, std::string_view prefix) const {
    for (const QIVDBModification& change : *this) {
        file.WriteLine(fmt::format("{} {}\t{}\t{}\t{}", prefix, change.table, change.variable, change.record,
                                   change.value.value_or(CValue()).ToText()));
    }
}

}  // namespace murvel
