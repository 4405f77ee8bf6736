// One line of a box: a label and, if it names a variable, that variable shown or entered as its layout says.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/language/source_text.h"
#include "model/items/response_actions.h"

namespace murvel {

enum class LayoutKind : std::int32_t {
    Number = 0,
    Text = 1,
    Radio = 2,
    RadioSequence = 3,
    RadioLine = 4,
    Button = 5,
    CheckBox = 6,
    Slider = 7,
    ScrollBar = 8,
    String = 9,
};

// The layout of an input item that takes a text.
inline constexpr std::string_view kStringLayout = "!string";

class QIVInfoItem : public QIVStageTreeItem, public ResponseActions {
public:
    MURVEL_PERSISTENT("QIVInfoItem")

    InsertText label;
    // A name, an array element or, if it is only shown, any expression. Empty or "_" for none.
    std::string variable;
    bool input = false;
    bool showDefault = false;
    bool emptyAllowed = false;
    // The bounds of a number, or of a text's length.
    ExpressionText min;
    ExpressionText max;
    // The layout.
    std::string format;
    ExpressionText defaultValue;

    // What ParseLayout has found. It is stored, and a loaded item may hold anything here until it is parsed.
    LayoutKind layoutKind = LayoutKind::Text;
    // The rounding step of a number, or the length of a string that is only shown.
    double layoutNumber = 0;
    std::vector<double> optionValues;
    std::vector<std::string> optionValueTexts;
    std::vector<std::string> optionLabels;

    // Working values of the screen that shows the item. They are stored too.
    double value = 0;
    std::string valueText;
    double minimumValue = 0;
    double maximumValue = 0;

    // Stored, but without meaning.
    std::array<std::int32_t, 4> linkerIndexes = {-1, -1, -1, -1};
    double spareReal = 0;

    bool HasVariable() const;
    // The empty text for an item that takes a text, else 0.
    CValue InitialInputValue() const;
    // Whether it is an active item, which responds by itself.
    bool HasChildren() const { return !checkers.IsEmpty() || !programs.IsEmpty(); }

    // Parses the layout in the open scopes. Returns what is wrong with it, or the empty text.
    std::string ParseLayout(CMultiVarTable& context);
    void DeclareLayoutVariables(CMultiVarTable& target, const CMultiVarTable& source) const;

    // The item alone; the background numbers its children after all other nodes.
    void Number(NodeIndex& index) override { TakeNextId(index); }
    void DeclareVariables(CMultiVarTable& context, NodePath& path) override;
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void DeclareInputArrays(CMultiVarTable& target, NodePath& path) const override;
    bool HasInput() const override { return input; }
    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&checkers, &programs}; }

private:
    void ClearOptions();
    bool ParseNumberLayout(std::string_view layout, LayoutKind kind, CMultiVarTable& context);
    std::string ParseComputedLayout(std::string_view expression, CMultiVarTable& context);
    std::string ParseOptionLayout(std::string_view layout, CMultiVarTable& context);
    void SerializeParsedLayout(CVersionArchive& archive);
    void DetectLayoutKind();
};

}  // namespace murvel
