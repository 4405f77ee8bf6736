#include "model/boxes/slide_show.h"

#include "calc/context/guards.h"
#include "calc/language/text_functions.h"
#include "model/stored_fields.h"

namespace murvel {

QIVSlide::QIVSlide() {
    name = "Slide";
}

bool QIVSlide::CanContain(const QIVStageTreeItem& node) const {
    const auto* box = NodeAs<QIVWindow>(&node);
    return box && box->IsPlotBox();
}

void QIVSlide::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                    NodePath& path) const {
    DeclareConditionVariables(displayCondition, target, source);
    DeclareExpressionVariables(duration, target, source);
    QIVStageTreeItem::DeclareUsedVariables(target, source, path);
}

void QIVSlide::Serialize(CVersionArchive& archive) {
    archive.Text(name);
    SerializeText(archive, displayCondition);
    SerializeText(archive, duration);
    boxes.Serialize(archive);
}

QIVSlideSequence::QIVSlideSequence() {
    name = "Slide Sequence";
}

void QIVSlideSequence::DeclareVariables(CMultiVarTable& context, NodePath& path) {
    const CScopeCloser record(context, table, 0);
    QIVStageTreeItem::DeclareVariables(context, path);
}

void QIVSlideSequence::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                            NodePath& path) const {
    DeclareConditionVariables(displayCondition, target, source);
    DeclareExpressionVariables(repetition, target, source);
    MakeCursor().DeclareVariables(target, source);
    const CScopeCloser record(target, table, 0);
    QIVStageTreeItem::DeclareUsedVariables(target, source, path);
}

void QIVSlideSequence::DeclareInputArrays(CMultiVarTable& target, NodePath& path) const {
    const CScopeCloser record(target, table, 0);
    QIVStageTreeItem::DeclareInputArrays(target, path);
}

void QIVSlideSequence::Serialize(CVersionArchive& archive) {
    archive.Text(name);
    SerializeText(archive, displayCondition);
    archive.Text(table);
    archive.Text(condition);
    archive.Text(sorting);
    SerializeText(archive, repetition);
    slides.Serialize(archive);
}

QIVSlideShowWindow::QIVSlideShowWindow() {
    name = "Slide Show";
}

void QIVSlideShowWindow::Serialize(CVersionArchive& archive) {
    QIVWindow::Serialize(archive);
    archive.Flag32(vsync);
    archive.Flag32(skipDelayed);
    slides.Serialize(archive);
    // Tested first, since several threads may be sending one treatment.
    if (vsync) {
        vsync = false;
    }
}

}  // namespace murvel
