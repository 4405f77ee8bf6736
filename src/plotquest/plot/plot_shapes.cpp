/*
 * Stores the figures of a plot and declares the variables that their texts read. Each Serialize
 * starts with the base class's part, which includes the child items, and goes on with the figure's
 * own fields in the fixed order of the file. Each DeclareDrawnVariables passes on the texts that
 * are evaluated, and the base class calls it while declaring the whole item. Flags and alignments
 * are plain values, so they are stored but not declared.
 */
#include "plotquest/plot/plot_shapes.h"

#include "plotquest/text_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithOpenPies = 34;
constexpr int kFirstVersionWithPictures = 36;

}  // namespace

void QIVPlotLine::Serialize(CVersionArchive& archive) {
    QIVPlotItem::Serialize(archive);
    // The order of the arguments is the file's layout. A new field needs a version check, as in
    // the pie and the rectangle, or older files would be misread.
    SerializeTexts(archive, x1, y1, x2, y2, arrowSize1, arrowSize2, arrowWidth);
    SerializeWord(archive, arrowClosed);
    SerializeTexts(archive, lineColor, lineWidth);
}

void QIVPlotLine::DeclareDrawnVariables(CMultiVarTable& target, const CMultiVarTable& source) const {
    // A text that is stored but missing from this list would have its variables left undeclared.
    DeclareTextVariables(target, source, x1, y1, x2, y2, arrowSize1, arrowSize2, arrowWidth, lineColor,
                         lineWidth);
}

void QIVPlotPie::Serialize(CVersionArchive& archive) {
    QIVPlotItem::Serialize(archive);
    SerializeTexts(archive, x, y, xRadius, yRadius, angleStart, angleSize, lineColor, lineWidth, fillColor);
    // A pie from version 33 ends with fillColor, and noCenterLines stays false in a new item.
    if (archive.GetVersion() >= kFirstVersionWithOpenPies) {
        SerializeWord(archive, noCenterLines);
    }
}

void QIVPlotPie::DeclareDrawnVariables(CMultiVarTable& target, const CMultiVarTable& source) const {
    DeclareTextVariables(target, source, x, y, xRadius, yRadius, angleStart, angleSize, lineColor, lineWidth,
                         fillColor);
}

void QIVPlotPoint::Serialize(CVersionArchive& archive) {
    QIVPlotItem::Serialize(archive);
    SerializeTexts(archive, x, y, size, numEdges, startAt);
    // The flag lies between the texts in the file, which is why they are stored by two calls.
    SerializeWord(archive, isStar);
    SerializeTexts(archive, lineColor, lineWidth, fillColor);
}

void QIVPlotPoint::DeclareDrawnVariables(CMultiVarTable& target, const CMultiVarTable& source) const {
    DeclareTextVariables(target, source, x, y, size, numEdges, startAt, lineColor, lineWidth, fillColor);
}

void QIVPlotRect::Serialize(CVersionArchive& archive) {
    QIVPlotItem::Serialize(archive);
    // Centre, size and edges are all stored, whichever of them are given. The unused ones are
    // simply empty texts.
    SerializeTexts(archive, x, y, width, height, left, right, top, bottom, lineColor, lineWidth, fillColor);
    // The picture and its three flags came together, so a file of version 35 has none of them.
    // These flags use Flag32, unlike arrowClosed or isStar, and that encoding is part of the
    // layout.
    if (archive.GetVersion() >= kFirstVersionWithPictures) {
        SerializeText(archive, picture);
        archive.Flag32(resizeToFit);
        archive.Flag32(maintainAspectRatio);
        archive.Flag32(centered);
    }
}

void QIVPlotRect::DeclareDrawnVariables(CMultiVarTable& target, const CMultiVarTable& source) const {
    // The picture is declared as well, since its file name may contain inserts that read
    // variables.
    DeclareTextVariables(target, source, x, y, width, height, left, right, top, bottom, lineColor, lineWidth,
                         fillColor, picture);
}

void QIVPlotText::Serialize(CVersionArchive& archive) {
    QIVPlotItem::Serialize(archive);
    SerializeTexts(archive, x, y, width, text);
    // The alignments are stored as numbers, so the values of the enumerators must not change.
    archive.Enum32(horizontalAlignment);
    archive.Enum32(verticalAlignment);
    SerializeTexts(archive, orientation, textColor, font, fontSize, bold, italic, underline);
}

void QIVPlotText::DeclareDrawnVariables(CMultiVarTable& target, const CMultiVarTable& source) const {
    // The font is stored but left out here, because it is a plain name and not evaluated.
    DeclareTextVariables(target, source, x, y, width, text, orientation, textColor, fontSize, bold, italic,
                         underline);
}

}  // namespace murvel
