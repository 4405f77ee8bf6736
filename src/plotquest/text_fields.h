// Storing, and declaring the variables of, a run of text fields in one call. The type of each field says what
// kind of text it holds.
#pragma once

#include <string>
#include <type_traits>

#include "calc/language/text_functions.h"
#include "model/stored_fields.h"
#include "model/tree/node_visitor.h"

namespace murvel {

template <class... Texts>
void SerializeTexts(CVersionArchive& archive, Texts&... texts) {
    const auto serialize = [&archive]<class Text>(Text& text) {
        if constexpr (std::is_same_v<Text, std::string>) {
            archive.Text(text);
        } else {
            SerializeText(archive, text);
        }
    };
    (serialize(texts), ...);
}

template <class... Trees>
void DeclareTextVariables(CMultiVarTable& target, const CMultiVarTable& source,
                          const SourceText<Trees>&... texts) {
    const auto declare = Overloaded{
        [&](const ExpressionText& text) { DeclareExpressionVariables(text, target, source); },
        [&](const ConditionText& text) { DeclareConditionVariables(text, target, source); },
        [&](const ColorText& text) { DeclareColorVariables(text, target, source); },
        [&](const InsertText& text) { DeclareInsertVariables(text, target, source); },
    };
    (declare(texts), ...);
}

}  // namespace murvel
