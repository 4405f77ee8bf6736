#include "foundation/objects/archive.h"

#include <limits>
#include <utility>

#include "foundation/app/app.h"
#include "foundation/objects/class_registry.h"
#include "foundation/scope_guard.h"

namespace murvel {
namespace {

using Cause = ArchiveError::Cause;

constexpr std::uint8_t kObjectTag = 0;
constexpr std::uint8_t kNullTag = 1;

// In a length or count, the highest value of each width says that a wider one follows.
constexpr std::uint8_t kEscape8 = 0xFF;
constexpr std::uint16_t kEscape16 = 0xFFFF;
constexpr std::uint32_t kEscape32 = 0xFFFFFFFF;
constexpr std::uint16_t kWideTextMark = 0xFFFE;
constexpr std::uint64_t kMaxLength = std::numeric_limits<std::int32_t>::max();

const char* Describe(Cause cause) {
    switch (cause) {
    case Cause::EndOfFile: return "unexpected end of data";
    case Cause::BadSchema: return "unexpected format";
    case Cause::ReadOnly: return "write to a loading archive";
    case Cause::WriteOnly: return "read from a storing archive";
    case Cause::Generic: break;
    }
    return "damaged data";
}

struct TextLength {
    std::uint64_t characters = 0;
    bool isWide = false;
};

TextLength ReadTextLength(CVersionArchive& archive, bool isWide = false) {
    if (const auto length = archive.Read<std::uint8_t>(); length != kEscape8) {
        return {length, isWide};
    }
    if (const auto length = archive.Read<std::uint16_t>(); length != kEscape16) {
        return length == kWideTextMark && !isWide ? ReadTextLength(archive, true)
                                                  : TextLength{length, isWide};
    }
    if (const auto length = archive.Read<std::uint32_t>(); length != kEscape32) {
        return {length, isWide};
    }
    return {archive.Read<std::uint64_t>(), isWide};
}

// Nothing of ours writes UTF-16, but the format allows it.
std::string FromUtf16(std::string_view bytes) {
    const QIVApp* app = FindTheApp();
    if (app == nullptr) {
        throw ArchiveError();
    }
    return app->FromUtf8Lossy(app->World().codePages.Decode(bytes, kUtf16CodePage));
}

// 16 bits for a number below `limit`, else the escape and 32 bits.
void WriteEscaped16(CVersionArchive& archive, std::size_t number, std::uint16_t limit) {
    if (number > kMaxLength) {
        throw ArchiveError();
    }
    if (number < limit) {
        archive.Write(static_cast<std::uint16_t>(number));
    } else {
        archive.Write(kEscape16);
        archive.Write(static_cast<std::uint32_t>(number));
    }
}

template <typename Texts>
void SerializeTexts(CVersionArchive& archive, Texts& texts) {
    if (archive.IsStoring()) {
        WriteEscaped16(archive, texts.size(), kEscape16);
        for (const std::string_view text : texts) {
            archive.WriteText(text);
        }
        return;
    }
    const int shortCount = archive.Read<std::uint16_t>();
    texts.clear();
    for (int remaining = shortCount == kEscape16 ? archive.ReadCount() : shortCount; remaining > 0;
         --remaining) {
        texts.push_back(archive.ReadText());
    }
}

}  // namespace

ArchiveError::ArchiveError(Cause cause) : ArchiveError(cause, Describe(cause)) {}

ArchiveError::ArchiveError(Cause cause, const std::string& text) : StreamError(text), m_cause(cause) {}

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): m_buffer, as its declaration says
CVersionArchive::CVersionArchive(ByteSink& sink, int version) : m_sink(&sink), m_writeEnd(kBufferSize) {
    if (version != kNoVersionWord) {
        m_version = version;
        Write<std::int32_t>(version);
    }
}

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): m_buffer, as its declaration says
CVersionArchive::CVersionArchive(ByteSource& source, int version) : m_source(&source) {
    if (version != kNoVersionWord) {
        m_version = Read<std::int32_t>();
        if (m_version > version) {
            throw ArchiveError(Cause::BadSchema, "unreadable version");
        }
    }
}

void CVersionArchive::Flush() {
    Drain();
    m_sink->Flush();
}

bool CVersionArchive::AtEnd() {
    return m_readNext == m_readEnd && !Refill();
}

std::uint64_t CVersionArchive::Position() const {
    return m_bytesBeforeBuffer + (IsLoading() ? m_readNext : m_writeNext);
}

void CVersionArchive::Text(std::string& text) {
    if (IsStoring()) {
        WriteText(text);
    } else {
        text = ReadText();
    }
}

void CVersionArchive::Bytes(std::span<char> bytes) {
    if (IsStoring()) {
        WriteBytes({bytes.data(), bytes.size()});
    } else {
        ReadBytes(bytes);
    }
}

void CVersionArchive::Reserved32(int count) {
    for (; count > 0; --count) {
        std::int32_t reserved = 0;
        Int32(reserved);
    }
}

void CVersionArchive::ReservedText(int count) {
    for (; count > 0; --count) {
        std::string reserved;
        Text(reserved);
    }
}

void CVersionArchive::TextList(std::vector<std::string>& texts) {
    SerializeTexts(*this, texts);
}

void CVersionArchive::TextList(PackedTexts& texts) {
    SerializeTexts(*this, texts);
}

int CVersionArchive::ReadCount() {
    const auto count = Read<std::int32_t>();
    Require(count >= 0);
    return count;
}

std::string CVersionArchive::ReadText() {
    const TextLength length = ReadTextLength(*this);
    Require(length.characters <= kMaxLength);
    return length.isWide ? FromUtf16(ReadString(length.characters * sizeof(char16_t)))
                         : ReadString(length.characters);
}

void CVersionArchive::WriteText(std::string_view text) {
    if (text.size() < kEscape8) {
        Write(static_cast<std::uint8_t>(text.size()));
    } else {
        Write(kEscape8);
        WriteEscaped16(*this, text.size(), kWideTextMark);
    }
    WriteBytes(text);
}

// A long text is read in blocks, each made once its first byte is there and an eighth as large as what came
// before it, until half of it has come: growing it as it comes would ask for up to twice its bytes meanwhile,
// and a record that is still on its way would hold that. Then the whole text is made, takes the blocks in
// and reads the rest into itself, so that it never sits beside a whole copy of itself, and a false length
// asks for at most twice what came. A source that counts what its records hold is told of the room made for
// the rest.
std::string CVersionArchive::ReadString(std::uint64_t length) {
    constexpr std::size_t kFirstBlockBytes = 4 * 1024;
    constexpr std::size_t kBlockBytes = 64 * 1024;
    const auto readInto = [this](std::string& text, std::size_t size) {
        while (text.size() < size) {
            if (AtEnd()) {
                throw ArchiveError(Cause::EndOfFile);
            }
            const std::size_t count = std::min(size - text.size(), m_readEnd - m_readNext);
            text.append(m_buffer.data() + m_readNext, count);
            m_readNext += count;
        }
    };
    std::string text;
    if (length <= kBlockBytes) {
        readInto(text, length);
        return text;
    }
    std::vector<std::string> blocks;
    std::uint64_t read = 0;
    for (; read < length / 2; read += blocks.back().size()) {
        const std::size_t size =
            std::min<std::uint64_t>(kBlockBytes, std::max<std::uint64_t>(kFirstBlockBytes, read / 8));
        if (AtEnd()) {
            throw ArchiveError(Cause::EndOfFile);
        }
        blocks.emplace_back().reserve(size);
        readInto(blocks.back(), size);
    }
    m_source->NoteRoomAhead(length - read);
    text.reserve(length);
    for (std::string& block : blocks) {
        text += block;
        block = std::string();
    }
    readInto(text, length);
    return text;
}

std::unique_ptr<QIVObject> CVersionArchive::ReadRecord(ClassTest isExpected, Nulls nulls) {
    const auto tag = Read<std::uint8_t>();
    if (tag == kNullTag) {
        Require(nulls == Nulls::Allowed);
        return nullptr;
    }
    std::unique_ptr<QIVObject> object = tag == kObjectTag ? CreateObject(ReadText()) : nullptr;
    if (object == nullptr || !isExpected(*object)) {
        throw ArchiveError::IllegalTag();
    }
    Require(m_nesting < kMaxNesting);
    const ScopedValue deeper(m_nesting, m_nesting + 1);
    object->Serialize(*this);
    return object;
}

bool CVersionArchive::Refill() {
    if (!IsLoading()) {
        throw ArchiveError(Cause::WriteOnly);
    }
    m_bytesBeforeBuffer += std::exchange(m_readEnd, 0);
    m_readNext = 0;
    m_readEnd = m_source->ReadSome(m_buffer);
    return m_readEnd > 0;
}

void CVersionArchive::ReadAcrossRefills(std::span<char> bytes) {
    ReadString(bytes.size()).copy(bytes.data(), bytes.size());
}

void CVersionArchive::WritePastBuffer(std::string_view bytes) {
    Drain();
    if (bytes.size() <= kBufferSize) {
        WriteBytes(bytes);
    } else {
        m_bytesBeforeBuffer += bytes.size();
        m_sink->Write(bytes);
    }
}

void CVersionArchive::Drain() {
    if (!IsStoring()) {
        throw ArchiveError(Cause::ReadOnly);
    }
    if (const std::size_t count = std::exchange(m_writeNext, 0); count > 0) {
        m_bytesBeforeBuffer += count;
        m_sink->Write({m_buffer.data(), count});
    }
}

void WriteTaggedObject(CVersionArchive& archive, const QIVObject* object) {
    archive.Write(object != nullptr ? kObjectTag : kNullTag);
    if (object != nullptr) {
        archive.WriteText(object->StoredName());
        // Serialize cannot be const because it also loads, but storing changes nothing.
        const_cast<QIVObject*>(object)->Serialize(archive);
    }
}

std::unique_ptr<QIVObject> ReadTaggedObject(CVersionArchive& archive) {
    return ReadTaggedObject<QIVObject>(archive, Nulls::Allowed);
}

std::string ObjectToBytes(const QIVObject& object, int version) {
    return StoreToBytes([&](CVersionArchive& archive) { WriteTaggedObject(archive, &object); }, version);
}

}  // namespace murvel
