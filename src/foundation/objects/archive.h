// The binary format of documents, the GameSafe and network messages: little-endian, unpadded, with a version.
// Each field operation writes its argument when the archive stores and fills it when the archive loads, so
// one Serialize serves both directions:
//
//     archive.Text(name);
//     archive.Flag32(waitForAll);
//     if (archive.GetVersion() >= 21) {
//         archive.ObjectArray(programs);
//     }
//
// Loaded data is untrusted: a fault throws ArchiveError, and memory grows only as data arrives. Faults of the
// source or sink pass through as FileError. After either, the stream must be abandoned.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/io/byte_stream.h"
#include "foundation/objects/object.h"
#include "foundation/text/packed_texts.h"

namespace murvel {

// The version of documents and GameSafe files.
inline constexpr int kFileVersion = 38;
// Opens an archive without a version word, as on the network; it then reports kNewestVersion.
inline constexpr int kNoVersionWord = 0;
inline constexpr int kNewestVersion = 999999999;

class ArchiveError : public StreamError {
public:
    enum class Cause { Generic, EndOfFile, BadSchema, ReadOnly, WriteOnly };

    explicit ArchiveError(Cause cause = Cause::Generic);
    ArchiveError(Cause cause, const std::string& text);
    static ArchiveError IllegalTag() { return {Cause::BadSchema, "illegal tag"}; }

    Cause GetCause() const { return m_cause; }

private:
    Cause m_cause;
};

// Whether a null record may be loaded. A refused one is the generic archive error.
enum class Nulls { Refused, Allowed };

class CVersionArchive;

// A tagged object record: the byte 1 for null, else the byte 0, the stored name and the object's own data.
void WriteTaggedObject(CVersionArchive& archive, const QIVObject* object);
std::unique_ptr<QIVObject> ReadTaggedObject(CVersionArchive& archive);

// Reads a record that must hold a T: another class is an "illegal tag".
template <typename T>
std::unique_ptr<T> ReadTaggedObject(CVersionArchive& archive, Nulls nulls = Nulls::Refused);

class CVersionArchive {
public:
    // How deep tagged records may lie within each other when they are loaded.
    static constexpr int kMaxNesting = 200;

    // Stores. The owner must call Flush: the destructor could not report a failure, so it writes nothing.
    CVersionArchive(ByteSink& sink, int version);
    // Loads, and reads ahead of what it hands out. A stored version above `version` is "unreadable version".
    CVersionArchive(ByteSource& source, int version);
    CVersionArchive(const CVersionArchive&) = delete;
    CVersionArchive& operator=(const CVersionArchive&) = delete;

    bool IsLoading() const { return m_source != nullptr; }
    bool IsStoring() const { return m_sink != nullptr; }
    int GetVersion() const { return m_version; }

    // Hands everything written to the sink and flushes that.
    void Flush();
    // Whether the source has no further byte. Waits for one if the source does.
    bool AtEnd();
    // The number of bytes written or consumed, the version word included.
    std::uint64_t Position() const;

    void Byte(std::uint8_t& value) { Number(value); }
    void Int16(std::int16_t& value) { Number(value); }
    void UInt16(std::uint16_t& value) { Number(value); }
    void Int32(std::int32_t& value) { Number(value); }
    void UInt32(std::uint32_t& value) { Number(value); }
    void Int64(std::int64_t& value) { Number(value); }
    void Float(float& value) { Number(value); }
    void Double(double& value) { Number(value); }
    void Text(std::string& text);
    // Raw bytes without a length.
    void Bytes(std::span<char> bytes);

    // Stored as 0 or 1; anything but 0 loads as true.
    void Flag32(bool& flag) { As<std::int32_t>(flag); }

    // Keeps a number that is no enumerator.
    template <typename Enum>
    void Enum32(Enum& value) {
        static_assert(std::is_enum_v<Enum> && sizeof(Enum) == sizeof(std::int32_t));
        As<std::int32_t>(value);
    }

    // Refuses to load a number outside 0 to `last`.
    template <typename Enum>
    void Enum32(Enum& value, Enum last) {
        Enum32(value);
        Require(value >= Enum{} && value <= last);
    }

    // A field whose stored type is not its own, such as As<std::uint16_t>(flag) or As<float>(oldReal).
    template <typename Stored, typename T>
    void As(T& value) {
        if (IsStoring()) {
            Write(static_cast<Stored>(value));
        } else {
            value = static_cast<T>(Read<Stored>());
        }
    }

    // Fields that are written as 0 or empty and skipped when read.
    void Reserved32(int count = 1);
    void ReservedText(int count = 1);

    // Loading replaces the contents of a list. A text list has a 16-bit count with an escape to 32 bits;
    // all other lists have a signed 32-bit count.
    void TextList(std::vector<std::string>& texts);
    void TextList(PackedTexts& texts);
    void Int32Array(std::vector<std::int32_t>& values) { NumberArray(values); }
    void FloatArray(std::vector<float>& values) { NumberArray(values); }
    void DoubleArray(std::vector<double>& values) { NumberArray(values); }

    template <typename T>
    void NumberArray(std::vector<T>& values) {
        List(values, [this](T& value) { Number(value); });
    }

    // A count, then `serializeElement(element)` for each element, which must take at least one byte.
    template <typename Vector, typename SerializeElement>
    void List(Vector& elements, SerializeElement serializeElement) {
        if (IsStoring()) {
            Write(static_cast<std::int32_t>(elements.size()));
            for (auto& element : elements) {
                serializeElement(element);
            }
            return;
        }
        elements.clear();
        for (int remaining = ReadCount(); remaining > 0; --remaining) {
            serializeElement(elements.emplace_back());
        }
    }

    // One tagged record.
    template <typename T>
    void Object(std::unique_ptr<T>& object, Nulls nulls = Nulls::Refused) {
        if (IsStoring()) {
            WriteTaggedObject(*this, object.get());
        } else {
            object = ReadTaggedObject<T>(*this, nulls);
        }
    }

    // A count and one tagged record for each element of a QIVObArray or another vector of owning pointers.
    template <typename Pointer>
    void ObjectArray(std::vector<Pointer>& objects, Nulls nulls = Nulls::Refused) {
        List(objects, [&](Pointer& object) { Object(object, nulls); });
    }

    // While loading, throws the generic archive error unless what was read is consistent.
    void Require(bool consistent) const {
        if (IsLoading() && !consistent) {
            throw ArchiveError();
        }
    }

    // One direction only, for old layouts and for data that is held in another form than it is stored in.
    template <typename T>
    T Read() {
        static_assert(kIsNumber<T>);
        T value;
        ReadBytes({reinterpret_cast<char*>(&value), sizeof value});
        return value;
    }
    template <typename T>
    void Write(T value) {
        static_assert(kIsNumber<T>);
        WriteBytes({reinterpret_cast<const char*>(&value), sizeof value});
    }
    // A signed 32-bit count that is not negative. It may lie: never reserve memory from it.
    int ReadCount();
    std::string ReadText();
    void WriteText(std::string_view text);

    void ReadBytes(std::span<char> bytes) {
        if (bytes.size() <= m_readEnd - m_readNext) {
            std::copy_n(m_buffer.data() + m_readNext, bytes.size(), bytes.data());
            m_readNext += bytes.size();
        } else {
            ReadAcrossRefills(bytes);
        }
    }
    void WriteBytes(std::string_view bytes) {
        if (bytes.size() <= m_writeEnd - m_writeNext) {
            std::copy_n(bytes.data(), bytes.size(), m_buffer.data() + m_writeNext);
            m_writeNext += bytes.size();
        } else {
            WritePastBuffer(bytes);
        }
    }

private:
    static_assert(std::endian::native == std::endian::little, "Numbers are copied as they lie in memory.");

    template <typename T>
    static constexpr bool kIsNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
    static constexpr std::size_t kBufferSize = 4096;

    using ClassTest = bool (*)(const QIVObject&);

    template <typename T>
    friend std::unique_ptr<T> ReadTaggedObject(CVersionArchive& archive, Nulls nulls);

    template <typename T>
    void Number(T& value) {
        As<T>(value);
    }

    std::unique_ptr<QIVObject> ReadRecord(ClassTest isExpected, Nulls nulls);
    std::string ReadString(std::uint64_t length);
    bool Refill();
    void ReadAcrossRefills(std::span<char> bytes);
    void WritePastBuffer(std::string_view bytes);
    void Drain();

    ByteSource* m_source = nullptr;
    ByteSink* m_sink = nullptr;
    int m_version = kNewestVersion;
    int m_nesting = 0;
    std::uint64_t m_bytesBeforeBuffer = 0;
    // The range of the other direction stays empty, so a call in the wrong direction takes the checked path.
    std::size_t m_readNext = 0;
    std::size_t m_readEnd = 0;
    std::size_t m_writeNext = 0;
    std::size_t m_writeEnd = 0;
    // Left unset, since an archive is made for every message and each byte is written before it is read.
    std::array<char, kBufferSize> m_buffer;  // NOLINT(cppcoreguidelines-pro-type-member-init)
};

template <typename T>
std::unique_ptr<T> ReadTaggedObject(CVersionArchive& archive, Nulls nulls) {
    const auto isExpected = [](const QIVObject& object) {
        const QIVObject* pointer = &object;
        return dynamic_cast<const T*>(pointer) != nullptr;
    };
    return std::unique_ptr<T>(static_cast<T*>(archive.ReadRecord(isExpected, nulls).release()));
}

// The bytes that `store(archive)` writes.
template <typename Store>
std::string StoreToBytes(Store store, int version = kNoVersionWord) {
    MemorySink sink;
    CVersionArchive archive(sink, version);
    store(archive);
    archive.Flush();
    return sink.Take();
}

// Calls `load(archive)` on those bytes and returns its result.
template <typename Load>
auto LoadFromBytes(std::string_view bytes, Load load, int version = kNoVersionWord) {
    MemorySource source(bytes);
    CVersionArchive archive(source, version);
    return load(archive);
}

// One tagged record as bytes, and back.
std::string ObjectToBytes(const QIVObject& object, int version = kNoVersionWord);

template <typename T = QIVObject>
std::unique_ptr<T> ObjectFromBytes(std::string_view bytes, int version = kNoVersionWord) {
    return LoadFromBytes(
        bytes, [](CVersionArchive& archive) { return ReadTaggedObject<T>(archive); }, version);
}

}  // namespace murvel
