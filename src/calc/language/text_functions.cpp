/*
 * Wraps the compiled trees of source texts so that callers can check, declare or evaluate a text
 * without handling the tree. Checks compile first and then work on a copy, declarations use the
 * kept tree, and the evaluations that take a fallback ask for a fresh one. Most public functions
 * only choose the text type for the two templates at the top; colours and inserts need paths of
 * their own for declaring.
 */
#include "calc/language/text_functions.h"

#include <array>

namespace murvel {
namespace {

// On a copy of the tree, so that the types which the field's own tree has learnt stay as they are.
template <class Tree>
bool CheckText(const SourceText<Tree>& text, CMultiVarTable& context) {
    // Has to succeed before the tree is dereferenced below.
    if (!text.Compile()) {
        return false;
    }
    const Tree tree = *text.Tree();
    // The copy brings the learnt types along. Without this, a find would be checked against the
    // type from an earlier evaluation instead of the records now in the context.
    tree.ForgetFindTypes();
    return tree.Check(context);
}

template <class Tree>
void DeclareText(const SourceText<Tree>& text, CMultiVarTable& target, const CMultiVarTable& source) {
    if (const Tree* tree = text.Tree()) {
        tree->DeclareVariables(target, source);
    }
}

}  // namespace

bool CheckProgramText(const ProgramText& text, CMultiVarTable& context) {
    return CheckText(text, context);
}

bool CheckConditionText(const ConditionText& text, CMultiVarTable& context) {
    return CheckText(text, context);
}

bool CheckExpressionText(const ExpressionText& text, CMultiVarTable& context) {
    return CheckText(text, context);
}

bool CheckColorText(const ColorText& text, CMultiVarTable& context) {
    return CheckText(text, context);
}

// Emptiness is tested first because CheckText fails on an empty text.
bool CheckConditionTextOrEmpty(const ConditionText& text, CMultiVarTable& context) {
    return text.IsEmpty() || CheckText(text, context);
}

bool CheckExpressionTextOrEmpty(const ExpressionText& text, CMultiVarTable& context) {
    return text.IsEmpty() || CheckText(text, context);
}

bool CheckColorTextOrEmpty(const ColorText& text, CMultiVarTable& context) {
    return text.IsEmpty() || CheckText(text, context);
}

void DeclareProgramVariables(const ProgramText& text, CMultiVarTable& target, const CMultiVarTable& source) {
    DeclareText(text, target, source);
}

void DeclareConditionVariables(const ConditionText& text, CMultiVarTable& target,
                               const CMultiVarTable& source) {
    DeclareText(text, target, source);
}

void DeclareExpressionVariables(const ExpressionText& text, CMultiVarTable& target,
                                const CMultiVarTable& source) {
    DeclareText(text, target, source);
}

// Works on the source rather than on the colour's tree: each of the three parts becomes a
// temporary expression text, compiled for this call. A part that gives no tree is passed over, and
// the others still declare their variables.
void DeclareColorVariables(const ColorText& text, CMultiVarTable& target, const CMultiVarTable& source) {
    std::array<std::string, 3> parts;
    SplitColorText(text.Text(), parts[0], parts[1], parts[2]);
    for (const std::string& part : parts) {
        DeclareExpressionVariables(part, target, source);
    }
}

void DeclareInsertVariables(const InsertText& text, CMultiVarTable& target, const CMultiVarTable& source) {
    // Relies on an insert text having a tree, as ExpandInserts does; there is no null case as in
    // DeclareText.
    text.Tree()->DeclareInsertVariables(target, source);
}

bool EvaluateCondition(const ConditionText& text, CMultiVarTable& context, bool fallback) {
    // The fallback replaces a missing tree only. Once there is a tree its result is returned as it
    // is, and no type check is run beforehand.
    const CCalcBoolExpression* tree = text.FreshTree();
    return tree ? tree->Evaluate(context) : fallback;
}

double EvaluateExpressionText(const ExpressionText& text, CMultiVarTable& context, double fallback) {
    const CCalcExpression* tree = text.FreshTree();
    return tree ? tree->EvaluateReal(context) : fallback;
}

Color EvaluateColorText(const ColorText& text, CMultiVarTable& context, Color fallback) {
    const ColorExpression* tree = text.FreshTree();
    return tree ? tree->Evaluate(context) : fallback;
}

std::string ExpandInserts(const InsertText& text, CMultiVarTable& context,
                          std::string_view defaultExpression) {
    std::string expansion;
    // The text built so far is returned whether or not the expansion reached its end.
    text.Tree()->ExpandInserts(context, expansion, defaultExpression);
    return expansion;
}

}  // namespace murvel
