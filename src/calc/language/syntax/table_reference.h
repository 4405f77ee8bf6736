// The table that a loop, a `new` or a table function works on. The bounds of an array declaration have the
// form of an iterator's, so they are one too.
#pragma once

#include <string>

#include "calc/context/guards.h"
#include "calc/language/syntax/nodes.h"

namespace murvel::syntax {

// Null where the text gives none.
struct Bounds {
    ExpressionPtr minimum;
    ExpressionPtr maximum;
    ExpressionPtr increment;
};

class CVarTableExpression {
public:
    CVarTableExpression() = default;

    static CVarTableExpression Current(int line);
    static CVarTableExpression Named(int line, std::string name);
    static CVarTableExpression Iterator(int line, std::string name, Bounds bounds);

    const std::string& Name() const { return m_name; }
    const Bounds& GetBounds() const { return m_bounds; }
    bool IsIterator() const { return m_kind == Kind::Iterator; }

    // The name of the table, which for the current table depends on the context.
    std::string TableName(const CMultiVarTable& context) const;

    // The bounds; those that are missing run from 1 to the default iteration count in steps of 1.
    IndexRange Range(Run& run) const;

    bool Check(Run& run) const;

    // Opens the table as a scope and calls `visit` on each record for as long as it returns true. Returns
    // whether it always did.
    template <class Visit>
    bool AllRecords(Run& run, Visit visit) const {
        Open(run);
        return VisitOpenScope(run.context, visit);
    }

    // The same in the target of a declaration, where an iterator declares its bounds and has one record.
    template <class Visit>
    void DeclareInRecords(const Declaration& declaration, Visit visit) const {
        OpenForDeclaration(declaration);
        VisitOpenScope(declaration.target, [&] {
            visit();
            return true;
        });
    }

    void DeclareBounds(const Declaration& declaration) const;

private:
    enum class Kind { Current, Named, Iterator };

    CVarTableExpression(int line, Kind kind, std::string name, Bounds bounds);

    void Open(Run& run) const;
    void OpenForDeclaration(const Declaration& declaration) const;
    void OpenTable(CMultiVarTable& context) const;
    bool CheckBound(Run& run, const ExpressionPtr& bound, std::string_view role) const;

    template <class Visit>
    static bool VisitOpenScope(CMultiVarTable& context, Visit visit) {
        const CScopeCloser closer(context);
        while (context.NextRecord()) {
            if (!visit()) {
                return false;
            }
        }
        return true;
    }

    int m_line = 0;
    Kind m_kind = Kind::Current;
    std::string m_name;
    Bounds m_bounds;
};

// A node that works on a table.
template <class Base>
class OnTable : public Base {
protected:
    explicit OnTable(CVarTableExpression table) : m_table(std::move(table)) {
        const auto& [minimum, maximum, increment] = m_table.GetBounds();
        this->StandAbove(kNestingWeight, minimum, maximum, increment);
    }

    CVarTableExpression m_table;
};

}  // namespace murvel::syntax
