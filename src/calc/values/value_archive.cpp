#include "calc/values/value_archive.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace murvel {
namespace {

constexpr std::uint8_t kObjectTag = 0;
constexpr std::uint8_t kNullTag = 1;

// By type code.
constexpr std::array<std::string_view, 5> kValueClasses = {"CValue", "CValueReal", "CValueInt",
                                                           "CValueString", "CValueBoolean"};

void WriteTag(CVersionArchive& archive, std::string_view storedName) {
    archive.Write(kObjectTag);
    archive.WriteText(storedName);
}

// The class name; nothing for the null record.
std::optional<std::string> ReadTag(CVersionArchive& archive) {
    switch (archive.Read<std::uint8_t>()) {
    case kObjectTag: return archive.ReadText();
    case kNullTag: return std::nullopt;
    default: throw ArchiveError::IllegalTag();
    }
}

std::string ReadRequiredTag(CVersionArchive& archive) {
    std::optional<std::string> storedName = ReadTag(archive);
    archive.Require(storedName.has_value());
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): Require throws without a name
    return std::move(*storedName);
}

CValue ReadValueData(CVersionArchive& archive, std::string_view storedName) {
    const auto known = std::ranges::find(kValueClasses, storedName);
    if (known == kValueClasses.end()) {
        throw ArchiveError::IllegalTag();
    }
    const auto code = archive.Read<std::int32_t>();
    archive.Require(code == known - kValueClasses.begin());
    switch (static_cast<ValueType>(code)) {
    case ValueType::Real: return CValueReal(archive.Read<double>());
    case ValueType::Int: return CValueInt(archive.Read<std::int32_t>());
    case ValueType::String: return CValueString(archive.ReadText());
    case ValueType::Boolean: return CValueBoolean(archive.Read<std::int32_t>() != 0);
    case ValueType::None: break;
    }
    return {};
}

}  // namespace

void SerializeTag(CVersionArchive& archive, std::string_view storedName) {
    if (archive.IsStoring()) {
        WriteTag(archive, storedName);
    } else if (ReadRequiredTag(archive) != storedName) {
        throw ArchiveError::IllegalTag();
    }
}

void WriteValue(CVersionArchive& archive, ValueView value) {
    WriteTag(archive, kValueClasses[static_cast<std::size_t>(value.type)]);
    archive.Write(static_cast<std::int32_t>(value.type));
    switch (value.type) {
    case ValueType::Real: archive.Write(value.number); break;
    case ValueType::Int:
    case ValueType::Boolean: archive.Write(static_cast<std::int32_t>(value.number)); break;
    case ValueType::String: archive.WriteText(*value.text); break;
    case ValueType::None: break;
    }
}

CValue ReadValue(CVersionArchive& archive) {
    return ReadValueData(archive, ReadRequiredTag(archive));
}

void SerializeOptionalValue(CVersionArchive& archive, std::optional<CValue>& value) {
    if (archive.IsLoading()) {
        const std::optional<std::string> storedName = ReadTag(archive);
        value = storedName ? std::optional(ReadValueData(archive, *storedName)) : std::nullopt;
    } else if (value) {
        WriteValue(archive, value->View());
    } else {
        archive.Write(kNullTag);
    }
}

}  // namespace murvel
