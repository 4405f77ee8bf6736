#include "model/boxes/container_window.h"

namespace murvel {

QIVContainerWindow::QIVContainerWindow() {
    name = "Container";
}

void QIVContainerWindow::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                              NodePath& path) const {
    DeclareBoxVariables(target, source);
    const PathEntry entry(path, *this);
    for (const QIVWindow& box : boxes) {
        box.DeclareUsedVariables(target, source, path);
    }
}

void QIVContainerWindow::Serialize(CVersionArchive& archive) {
    QIVWindow::Serialize(archive);
    boxes.Serialize(archive);
    checkers.Serialize(archive);
}

}  // namespace murvel
