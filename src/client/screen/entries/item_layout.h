// What an item's layout text means just now. The text is parsed once if only its numbers can change, and
// otherwise at every update.
#pragma once

#include <vector>

#include "calc/language/source_text.h"
#include "model/items/info_item.h"

namespace murvel {

// Equally spaced values: those of a radio line, slider or scroll bar.
struct Scale {
    double left = 0;
    double right = 0;
    double count = 0;

    // -1 beyond the ends.
    int PositionOf(double value) const;
    double ValueAt(int position) const;
};

class ItemLayout {
public:
    static constexpr int kNoPosition = -1;

    // The item must outlive it.
    explicit ItemLayout(const QIVInfoItem& item);

    // A text that is faulty leaves what its parse had found so far.
    void Update(CMultiVarTable& tables);

    // Controls have been built for it: from now on an update that would need others is ignored.
    void KeepShape() { m_keepsShape = true; }

    LayoutKind Kind() const { return m_current.kind; }
    // The step of a number, or the length of a string that is only shown.
    double Number() const { return m_current.number; }
    const std::vector<double>& Values() const { return m_current.values; }
    const std::vector<std::string>& Labels() const { return m_current.labels; }

    // False for an unknown kind, and for too few options. Such an item gets no controls.
    bool IsComplete() const;
    bool HasScale() const;
    Scale GetScale() const;

    // The option that is nearest to the value, the first of two; on a scale, the nearest position.
    int GetPosition(double value) const;
    double ValueAt(int position) const;

private:
    struct Parsed {
        LayoutKind kind;
        double number;
        std::vector<double> values;
        std::vector<std::string> labels;
    };

    void Parse(CMultiVarTable& tables);
    void Compile(const QIVInfoItem& parsed);
    void Evaluate(CMultiVarTable& tables);
    bool FitsControls(const Parsed& parsed) const;

    const QIVInfoItem* m_item;
    Parsed m_current;
    bool m_keepsShape = false;

    bool m_compiled = false;
    ExpressionText m_numberText;
    std::vector<ExpressionText> m_valueTexts;
    std::vector<InsertText> m_labelTexts;
};

}  // namespace murvel
