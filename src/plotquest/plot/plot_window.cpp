/*
 * Stores the plot box and declares the variables of its texts, then those of the items in it. The
 * two orders differ: the file has the items directly after the window's part and before the box's
 * own texts, whereas declaring takes the box's texts first.
 */
#include "plotquest/plot/plot_window.h"

#include "plotquest/text_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithPointer = 26;

}  // namespace

void QIVPlotWindow::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                         NodePath& path) const {
    // Stands in for the call to QIVWindow's version, which is passed over below.
    DeclareBoxVariables(target, source);
    DeclareTextVariables(target, source, bgColor, xBorderDist, yBorderDist, xLeft, xRight, yBottom, yTop,
                         movePointerToX, movePointerToY);
    // QIVWindow's own part came first, so that the box's texts stand before its children's.
    QIVStageTreeItem::DeclareUsedVariables(target, source, path);  // NOLINT(bugprone-parent-virtual-call)
}

void QIVPlotWindow::Serialize(CVersionArchive& archive) {
    QIVWindow::Serialize(archive);
    items.Serialize(archive);
    SerializeTexts(archive, bgColor, xBorderDist, yBorderDist);
    SerializeWord(archive, maintainAspectRatio);
    archive.Enum32(xAxisType);
    archive.Enum32(yAxisType);
    SerializeTexts(archive, xLeft, xRight, yBottom, yTop);
    // A new box read from version 25 keeps both texts empty, so the pointer is not moved.
    if (archive.GetVersion() >= kFirstVersionWithPointer) {
        SerializeTexts(archive, movePointerToX, movePointerToY);
    }
}

}  // namespace murvel
