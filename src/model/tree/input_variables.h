// Declaring the variables into which subjects enter values. All of it works on the innermost scope.
#pragma once

#include <string_view>

#include "calc/values/value.h"

namespace murvel {

class CMultiVarTable;

// As a variable text it stands for no variable; as a caption, for a button that is not shown.
inline constexpr std::string_view kNothingMark = "_";

constexpr bool NamesVariable(std::string_view text) {
    return !text.empty() && text != kNothingMark;
}

// Sets a plain variable to `initial`, or defines the array of an element. A number or an empty text declares
// nothing.
void DeclareInputVariable(std::string_view text, CMultiVarTable& context,
                          const CValue& initial = CValueReal());

// For the text x[i], defines the array x with that one element unless the table has such an array.
void DeclareInputArray(std::string_view text, CMultiVarTable& context, const CValue& initial = CValueReal());

}  // namespace murvel
