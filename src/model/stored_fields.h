// The kinds of stored field that tree nodes need beyond those of the archive. Like the archive's own, each
// function writes or reads, as the archive does.
#pragma once

#include <cstdint>

#include "calc/language/source_text.h"
#include "foundation/objects/archive.h"
#include "foundation/text/numbers.h"

namespace murvel {

template <class Tree>
void SerializeText(CVersionArchive& archive, SourceText<Tree>& text) {
    if (archive.IsStoring()) {
        archive.WriteText(text.Text());
    } else {
        text = archive.ReadText();
    }
}

// A flag or a small enumeration in 16 bits.
template <class T>
void SerializeWord(CVersionArchive& archive, T& value) {
    archive.As<std::uint16_t>(value);
}

// 16-bit words that are written as 0 and skipped when read.
inline void SerializeReservedWords(CVersionArchive& archive, int count = 1) {
    for (; count > 0; --count) {
        std::uint16_t word = 0;
        archive.UInt16(word);
    }
}

inline constexpr int kFirstVersionWithDoubles = 22;

// A real that old documents hold in single precision.
inline void SerializeReal(CVersionArchive& archive, double& value) {
    if (archive.GetVersion() >= kFirstVersionWithDoubles) {
        archive.Double(value);
    } else {
        value = RoundToSignificantDigits(archive.Read<float>());
    }
}

}  // namespace murvel
