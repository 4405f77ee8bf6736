/*
 * Computes the two columns of a form, from a default split or from a ruler. Both ways do their
 * arithmetic for reading from left to right and leave the mirroring to MakeColumns.
 */
#include "clientview/forms/form_columns.h"

#include "client/screen/layout/mirror.h"
#include "plotquest/questionnaire/quester_elements.h"

namespace murvel {
namespace {

FormColumns MakeColumns(ReadingDirection direction, int formWidth, int space, HorizontalSpan label,
                        HorizontalSpan answer, int headerInset) {
    const auto mirrored = [&](HorizontalSpan span) {
        const Rect rect = MirrorHorizontal(direction, 0, formWidth, span.At(0, 0));
        return HorizontalSpan{rect.left, rect.right};
    };
    // The header can be cut from the mirrored span because its inset is the same on both sides.
    const HorizontalSpan wide = mirrored({label.left, answer.right});
    return {space, mirrored(label), mirrored(answer), wide, wide.Inset(headerInset)};
}

}  // namespace

FormColumns FormColumns::Initial(int formWidth, ReadingDirection direction) {
    constexpr int kSpace = 8;
    // A form 600 wide gets labels from 8 to 400 and answers from 408 to 600.
    const HorizontalSpan label{kSpace, 2 * formWidth / 3};
    return MakeColumns(direction, formWidth, kSpace, label, {label.right + kSpace, formWidth},
                       label.Width() / 4);
}

FormColumns FormColumns::OfRuler(QIVQuesterRuler ruler, int formWidth, ReadingDirection direction) {
    // Works on a copy of the ruler. With space 10, left border 20, label size 200, right border 30
    // and a form 600 wide, the label runs from 25 to 215 and the answer from 225 to 565.
    ruler.ComputeLayout(formWidth);
    const int margin = ruler.spacePixels / 2;
    const int labelSize = ruler.labelSizePixels;
    const HorizontalSpan label{ruler.leftBorderPixels + margin, ruler.leftBorderPixels + labelSize - margin};
    const HorizontalSpan answer{label.left + labelSize, formWidth - margin - ruler.rightBorderPixels};
    return MakeColumns(direction, formWidth, ruler.spacePixels, label, answer, labelSize / 2);
}

}  // namespace murvel
