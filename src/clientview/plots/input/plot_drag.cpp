/*
 * Follows the pointer during a drag and lets the input's program correct the position. Each move
 * goes from pixels to world units, through the program's variables in a private copy of the
 * tables, and back to pixels. The copy is made at the first move and again after
 * NoteTablesChanged.
 */
#include "clientview/plots/input/plot_drag.h"

#include <string>
#include <utility>

#include "client/screen/entries/entry_targets.h"

namespace murvel {
namespace {

void Assign(const std::string& variable, double value, CMultiVarTable& tables) {
    // An array element goes through its index. An empty name is no variable, and its value is
    // dropped.
    if (const EntryTarget target(variable, tables); target.index) {
        tables.SetArrayElement(target.name, *target.index, CValueReal(value));
    } else if (!variable.empty()) {
        tables.SetValue(variable, CValueReal(value));
    }
}

double Read(const std::string& variable, CMultiVarTable& tables) {
    const EntryTarget target(variable, tables);
    return target.index ? tables.PeekArrayElement(target.name, *target.index).number
                        : tables.GetNumber(variable);
}

}  // namespace

// The input is held by reference and must outlive the drag; the transform is copied.
PlotDrag::PlotDrag(QIVPlotClickableObject object, const QIVPlotInput& input,
                   const QIVPlotTransform& transform, Point start)
    : m_object(std::move(object)),
      m_input(input),
      m_transform(transform),
      m_start(transform.PixelToWorld(start)),
      m_position(start) {}

void PlotDrag::DragTo(Point pointer, const CMultiVarTable& tables) {
    // Both corrected coordinates need a variable, or the object simply follows the pointer.
    if (m_input.dragSnapXCorrected.empty() || m_input.dragSnapYCorrected.empty()) {
        m_position = pointer;
        return;
    }
    if (std::exchange(m_copyIsStale, false)) {
        UpdateCopy(tables);
    }
    m_lastSnap = Snap(m_transform.PixelToWorld(pointer));
    m_position = m_transform.WorldToPixel(*m_lastSnap).value_or(m_position);
}

// A program may leave its result alone to keep the object where it last was.
void PlotDrag::UpdateCopy(const CMultiVarTable& tables) {
    m_copy = tables;
    m_copy.ShareClockAndGeneratorOf(tables);
    m_copy.SetScopes(m_object.scopes);
    // The new copy lacks the last result, so it is put back for a program that does not set it.
    if (m_lastSnap) {
        Assign(m_input.dragSnapXCorrected, m_lastSnap->x, m_copy);
        Assign(m_input.dragSnapYCorrected, m_lastSnap->y, m_copy);
    }
}

WorldPoint PlotDrag::Snap(WorldPoint pointer) {
    Assign(m_input.dragSnapX0, m_start.x, m_copy);
    Assign(m_input.dragSnapY0, m_start.y, m_copy);
    Assign(m_input.dragSnapX, pointer.x, m_copy);
    Assign(m_input.dragSnapY, pointer.y, m_copy);
    if (const CCalcProgram* program = m_input.dragSnapProgram.FreshTree()) {
        program->Execute(m_copy);
    }
    return {Read(m_input.dragSnapXCorrected, m_copy), Read(m_input.dragSnapYCorrected, m_copy)};
}

}  // namespace murvel
