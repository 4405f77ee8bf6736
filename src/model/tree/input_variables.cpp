/*
 * Declares the variable behind an input text, telling numbers, array elements and plain names
 * apart.
 */
#include "model/tree/input_variables.h"

#include "calc/context/multi_var_table.h"
#include "foundation/text/numbers.h"

namespace murvel {
namespace {

// False when the text is no array element.
bool DefineArrayOfElement(std::string_view text, CMultiVarTable& context, const CValue& initial) {
    const auto element = context.StrVarIsArray(text);
    // For "x[3]" both bounds are 3. A later "x[5]" finds the array and leaves it unchanged, but
    // still returns true, so the caller creates no plain variable of that name.
    if (element && !context.HasArray(element->array)) {
        context.DefineArray(element->array, {element->index, element->index, 1}, initial);
    }
    return element.has_value();
}

}  // namespace

void DeclareInputVariable(std::string_view text, CMultiVarTable& context, const CValue& initial) {
    if (!ParseNumber(text) && !DefineArrayOfElement(text, context, initial)) {
        context.SetValue(text, initial);
    }
}

void DeclareInputArray(std::string_view text, CMultiVarTable& context, const CValue& initial) {
    DefineArrayOfElement(text, context, initial);
}

}  // namespace murvel
