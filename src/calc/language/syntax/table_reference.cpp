/*
 * Turns a table reference into an open scope on a context, for running, checking or declaring. The
 * kind of the reference decides which scope that is: the current table, a named one or an
 * iterator. Open and OpenForDeclaration each leave one scope open, which VisitOpenScope then walks
 * and closes, so neither may be called without it.
 */
#include "calc/language/syntax/table_reference.h"

#include <utility>

namespace murvel::syntax {

CVarTableExpression::CVarTableExpression(int line, Kind kind, std::string name, Bounds bounds)
    : m_line(line), m_kind(kind), m_name(std::move(name)), m_bounds(std::move(bounds)) {}

CVarTableExpression CVarTableExpression::Current(int line) {
    return {line, Kind::Current, {}, {}};
}

CVarTableExpression CVarTableExpression::Named(int line, std::string name) {
    return {line, Kind::Named, std::move(name), {}};
}

CVarTableExpression CVarTableExpression::Iterator(int line, std::string name, Bounds bounds) {
    return {line, Kind::Iterator, std::move(name), std::move(bounds)};
}

std::string CVarTableExpression::TableName(const CMultiVarTable& context) const {
    return m_kind == Kind::Current ? context.GetScope().table : m_name;
}

IndexRange CVarTableExpression::Range(Run& run) const {
    const auto valueOr = [&](const ExpressionPtr& bound, double missing) {
        return bound ? bound->Real(run) : missing;
    };
    // Braces evaluate from left to right, so the bounds are read as minimum, maximum, increment.
    // With only a maximum of 5 given, the result is {1, 5, 1}.
    return {valueOr(m_bounds.minimum, 1), valueOr(m_bounds.maximum, run.context.GetDefaultIterations()),
            valueOr(m_bounds.increment, 1)};
}

bool CVarTableExpression::Check(Run& run) const {
    if (m_kind == Kind::Named && run.context.FindTable(m_name) == nullptr) {
        return FailCheckAt(m_line, "No DB \"{}\" available.", m_name);
    }
    // Stops at the first bound that fails, so the later ones are not checked.
    return CheckBound(run, m_bounds.minimum, "minimum") && CheckBound(run, m_bounds.maximum, "maximum") &&
           CheckBound(run, m_bounds.increment, "increment");
}

bool CVarTableExpression::CheckBound(Run& run, const ExpressionPtr& bound, std::string_view role) const {
    if (!bound) {
        return true;
    }
    return bound->Check(run) &&
           (IsNumeric(bound->Type(run)) || FailCheckAt(m_line, "Iterator {} has wrong type", role));
}

void CVarTableExpression::DeclareBounds(const Declaration& declaration) const {
    DeclareAll(declaration, m_bounds.minimum, m_bounds.maximum, m_bounds.increment);
}

void CVarTableExpression::Open(Run& run) const {
    if (!IsIterator()) {
        OpenTable(run.context);
    } else if (m_bounds.maximum && !run.context.IsCheckMode()) {
        // Range is evaluated before the scope opens, so the bounds cannot refer to the iterator
        // they belong to.
        run.context.OpenIteratorScope(m_name, Range(run));
    } else {
        // In check mode, or without a maximum, the name alone is passed and no bound is evaluated.
        run.context.OpenIteratorScope(m_name);
    }
}

void CVarTableExpression::OpenForDeclaration(const Declaration& declaration) const {
    if (IsIterator()) {
        // Has to come before the scope opens, so that the bounds are declared in the surrounding
        // scope, as they are evaluated there.
        DeclareBounds(declaration);
        declaration.target.OpenIteratorScope(m_name, IndexRange{1, 1, 1});
    } else {
        OpenTable(declaration.target);
    }
}

// Not for iterators, whose m_name would be taken for the name of a table.
void CVarTableExpression::OpenTable(CMultiVarTable& context) const {
    if (m_kind == Kind::Current) {
        context.OpenCurrentTableScope();
    } else {
        context.OpenScope(m_name);
    }
}

}  // namespace murvel::syntax
