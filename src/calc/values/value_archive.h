// Values, tables and scopes in archives. They are stored as tagged object records like any QIVObject, but
// each place holds one known class, so they need neither the class registry nor a heap object per cell.
#pragma once

#include <optional>
#include <string_view>

#include "calc/values/value.h"
#include "foundation/objects/archive.h"

namespace murvel {

// The head of a record of that class; its data follows. Loading refuses another class and the null record.
void SerializeTag(CVersionArchive& archive, std::string_view storedName);

void WriteValue(CVersionArchive& archive, ValueView value);

// Refuses the null record.
CValue ReadValue(CVersionArchive& archive);

// Nothing is stored as the null record.
void SerializeOptionalValue(CVersionArchive& archive, std::optional<CValue>& value);

}  // namespace murvel
