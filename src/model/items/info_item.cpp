/*
 * Tells variable tables which variables an item creates and which ones it reads, and moves the
 * item through an archive. The Declare methods take the label, the bounds, the variable and the
 * layout in turn and then hand over to the base class where it has a part in it. Serialize reads
 * the fields in a fixed order, with version checks for those that were added later, and leaves the
 * parsed layout to SerializeParsedLayout.
 */
#include "model/items/info_item.h"

#include "calc/language/text_functions.h"
#include "foundation/text/text.h"
#include "model/stored_fields.h"
#include "model/tree/input_variables.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithOptionValueTexts = 2;
constexpr int kFirstVersionWithEmptyAllowed = 9;
constexpr int kFirstVersionWithDefaultValue = 16;
constexpr int kFirstVersionWithActions = 25;

}  // namespace

bool QIVInfoItem::HasVariable() const {
    return NamesVariable(variable);
}

CValue QIVInfoItem::InitialInputValue() const {
    // The layout is compared without its outer blanks, so " !string " also makes a text. Any other
    // layout, radio buttons and sliders included, starts as a number.
    return CValue(Trim(format) == kStringLayout ? ValueType::String : ValueType::Real);
}

void QIVInfoItem::DeclareVariables(CMultiVarTable& context, NodePath& path) {
    if (input && HasVariable()) {
        // Only blanks at the end are cut, and the format itself is changed, so later readers of
        // this item see the shortened text.
        format.resize(TrimRight(format).size());
        DeclareInputVariable(variable, context, InitialInputValue());
    }
    QIVStageTreeItem::DeclareVariables(context, path);
}

void QIVInfoItem::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                       NodePath& path) const {
    DeclareInsertVariables(label, target, source);
    DeclareInsertVariables(format, target, source);
    // Bounds and default matter only for an entry, so an item that merely shows a variable does
    // not declare what they read.
    if (input) {
        for (const ExpressionText* text : {&min, &max, &defaultValue}) {
            DeclareExpressionVariables(*text, target, source);
        }
    }
    if (HasVariable()) {
        DeclareExpressionVariables(variable, target, source);
    }
    DeclareLayoutVariables(target, source);
    QIVStageTreeItem::DeclareUsedVariables(target, source, path);
}

void QIVInfoItem::DeclareInputArrays(CMultiVarTable& target, NodePath& /*path*/) const {
    if (input && HasVariable()) {
        DeclareInputArray(variable, target, InitialInputValue());
    }
}

// The order of the calls is the stored format. A field that is newer than the data is skipped and
// keeps its value: version 10 brings emptyAllowed, but neither defaultValue nor the actions.
void QIVInfoItem::Serialize(CVersionArchive& archive) {
    const int version = archive.GetVersion();
    SerializeText(archive, label);
    archive.Text(variable);
    SerializeWord(archive, input);
    SerializeWord(archive, showDefault);
    if (version >= kFirstVersionWithEmptyAllowed) {
        SerializeWord(archive, emptyAllowed);
    }
    SerializeText(archive, min);
    SerializeText(archive, max);
    archive.Text(format);
    if (version >= kFirstVersionWithDefaultValue) {
        SerializeText(archive, defaultValue);
    }
    // Passed through although they have no meaning, because the fields after them would otherwise
    // be read from the wrong place.
    for (std::int32_t& index : linkerIndexes) {
        archive.Int32(index);
    }
    SerializeReal(archive, value);
    archive.Text(valueText);
    SerializeReal(archive, minimumValue);
    SerializeReal(archive, maximumValue);
    SerializeParsedLayout(archive);

    if (version >= kFirstVersionWithActions) {
        SerializeActions(archive);
    } else if (layoutKind >= LayoutKind::RadioSequence) {
        // This needs both format and layoutKind, so it comes after they have been read. Kinds
        // below RadioSequence are kept as stored.
        DetectLayoutKind();
    }
}

void QIVInfoItem::SerializeParsedLayout(CVersionArchive& archive) {
    const int version = archive.GetVersion();
    SerializeReal(archive, layoutNumber);
    if (version >= kFirstVersionWithDefaultValue) {
        SerializeReal(archive, spareReal);
    }
    archive.Enum32(layoutKind);
    if (version >= kFirstVersionWithDoubles) {
        archive.DoubleArray(optionValues);
    } else {
        // Older data holds each option as a float, which is converted to and from the double kept
        // in memory.
        archive.List(optionValues, [&archive](double& option) { archive.As<float>(option); });
    }
    if (version >= kFirstVersionWithOptionValueTexts) {
        archive.TextList(optionValueTexts);
    }
    archive.TextList(optionLabels);
}

}  // namespace murvel
