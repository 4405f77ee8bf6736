// Checking, declaring and evaluating source texts in one call. Each function takes a field, whose tree is
// kept, or a plain string, which is compiled for the call; either way the text behaves as if just compiled.
// Where `find` is to keep its type between evaluations, go through SourceText::Tree() instead.
#pragma once

#include <string>
#include <string_view>

#include "calc/language/source_text.h"

namespace murvel {

// False when the text gives no tree or fails the type check. Syntax and type errors are shown at every call;
// an empty text, a text of another kind and a malformed colour fail without a message.
bool CheckProgramText(const ProgramText& text, CMultiVarTable& context);
bool CheckConditionText(const ConditionText& text, CMultiVarTable& context);
bool CheckExpressionText(const ExpressionText& text, CMultiVarTable& context);
bool CheckColorText(const ColorText& text, CMultiVarTable& context);

// The same, but an empty text passes.
bool CheckConditionTextOrEmpty(const ConditionText& text, CMultiVarTable& context);
bool CheckExpressionTextOrEmpty(const ExpressionText& text, CMultiVarTable& context);
bool CheckColorTextOrEmpty(const ColorText& text, CMultiVarTable& context);

// A text that gives no tree declares nothing.
void DeclareProgramVariables(const ProgramText& text, CMultiVarTable& target, const CMultiVarTable& source);
void DeclareConditionVariables(const ConditionText& text, CMultiVarTable& target,
                               const CMultiVarTable& source);
void DeclareExpressionVariables(const ExpressionText& text, CMultiVarTable& target,
                                const CMultiVarTable& source);
void DeclareColorVariables(const ColorText& text, CMultiVarTable& target, const CMultiVarTable& source);
void DeclareInsertVariables(const InsertText& text, CMultiVarTable& target, const CMultiVarTable& source);

// A text that is empty or gives no tree has the value `fallback`.
bool EvaluateCondition(const ConditionText& text, CMultiVarTable& context, bool fallback);
double EvaluateExpressionText(const ExpressionText& text, CMultiVarTable& context, double fallback);
Color EvaluateColorText(const ColorText& text, CMultiVarTable& context, Color fallback);

// The expansion, as far as it got. Callers that need the error use text.Tree()->ExpandInserts.
std::string ExpandInserts(const InsertText& text, CMultiVarTable& context,
                          std::string_view defaultExpression = {});

}  // namespace murvel
