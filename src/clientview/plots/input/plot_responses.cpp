/*
 * Turns what the subject does in a plot into messages to send. A new point becomes a contract, or
 * changes to the subject's own record, while selections and drags become one message that lists
 * the objects and the changes to their records. A handler first calls BeginResponse and does
 * nothing if that refuses; once a message has gone out, it locks the screen.
 */
#include "clientview/plots/input/plot_responses.h"

#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "calc/context/guards.h"
#include "client/screen/entries/entry_targets.h"
#include "client/screen/screen_context.h"
#include "messaging/events/responses.h"

namespace murvel {
namespace {

struct Coordinate {
    // Empty where the input names no variable.
    std::string_view variable;
    double value;
};

// The indexes of array elements are evaluated in the open scopes.
std::vector<Assignment> AssignmentsOf(std::initializer_list<Coordinate> coordinates, CMultiVarTable& tables) {
    // Coordinates without a variable are skipped, so callers may pass all they have. The caller
    // must have set the scopes before, since an index in a variable's name is resolved here.
    std::vector<Assignment> assignments;
    for (const auto& [variable, value] : coordinates) {
        if (!variable.empty()) {
            assignments.push_back({EntryTarget(variable, tables), CValueReal(value)});
        }
    }
    return assignments;
}

// The response time, and then the assignments.
void AddChanges(const ScreenContext& screen, std::string_view gesture, const ScopePosition& place,
                const std::vector<Assignment>& assignments, QIVDBModificationArray& changes) {
    // Both go to the same table and record, that of the given place.
    changes.push_back(screen.OkTime(gesture, place.table, place.record));
    for (const auto& [target, value] : assignments) {
        changes.push_back({place.table, target.GetVariableText(), place.record, value});
    }
}

std::unique_ptr<CGameEvent> MakeNewPoint(const ScreenContext& screen, const QIVPlotInput& input,
                                         WorldPoint point) {
    const auto tables = screen.Tables();
    const auto assignments = AssignmentsOf({{input.xVariable, point.x}, {input.yVariable, point.y}}, *tables);
    // A point for the subjects table makes no new record: it changes the record the subject
    // already has, and is sent as a finished stage.
    if (input.table == strSubjects) {
        QIVDBModificationArray changes;
        AddChanges(screen, "PlotInput", {strSubjects, screen.Subject()}, assignments, changes);
        return std::make_unique<CGESM_PGX_StageDone>(screen.Period(), screen.State(), kNoElement, input.id,
                                                     std::move(changes));
    }
    CVarTable values;
    // The record comes first, because the response time is stored under its number.
    const int record = screen.AddRecord(values);
    StoreInNewRecords({assignments}, tables->FindTable(input.table), values);
    screen.StoreTime(values, record,
                     fmt::format("{} NewPoint {} {}", screen.StageName(), input.xVariable, input.yVariable));
    return std::make_unique<CGESM_PGX_Contract>(screen.Period(), screen.State(), kNoElement, input.id,
                                                ContractAction::Make, std::move(values));
}

// Collects a response about objects. One that was drawn outside all tables has no record and is left out.
class ObjectResponse {
public:
    ObjectResponse(ScreenContext& screen, std::string_view gesture) : m_screen(screen), m_gesture(gesture) {}

    // Without coordinates, no table changes.
    void Add(const TriggeredInput& triggered, std::initializer_list<Coordinate> coordinates) {
        const ScopeList& scopes = triggered.object.scopes;
        if (scopes.empty()) {
            return;
        }
        // The object is listed even if it changes nothing, so a selection without variables is
        // still reported.
        m_objects.AddNew(triggered.input.id, scopes);
        if (coordinates.size() > 0) {
            const auto tables = m_screen.Tables();
            const CScopeSaver saver(*tables);
            // Has to come before AssignmentsOf, which resolves indexes in the object's scopes. The
            // innermost scope then names the record that gets the changes.
            tables->SetScopes(scopes);
            AddChanges(m_screen, m_gesture, scopes.back(), AssignmentsOf(coordinates, *tables), m_changes);
        }
    }

    // Moves the collected lists into the message, so it can be called once only, on an object that
    // is given up.
    bool Send(bool wantsUnlock) && {
        // If no object had a record, nothing is sent and the screen stays as it was.
        if (m_objects.empty()) {
            return false;
        }
        m_screen.Send(std::make_unique<CGESM_PGX_PlotInput>(
            m_screen.Period(), m_screen.State(), std::move(m_changes), std::move(m_objects), wantsUnlock));
        m_screen.Lock();
        return true;
    }

private:
    ScreenContext& m_screen;
    std::string_view m_gesture;
    QIVDBModificationArray m_changes;
    QIVObArray<QIVPlotObjectInput> m_objects;
};

}  // namespace

void OnPlotInputNewPoint(ScreenContext& screen, const QIVPlotInput& input, WorldPoint point) {
    if (screen.BeginResponse("PlotInputNewPoint")) {
        screen.Send(MakeNewPoint(screen, input, point));
        screen.Lock();
    }
}

bool OnPlotInputSelectObjects(ScreenContext& screen, std::span<const TriggeredInput> selection,
                              SelectionKind kind, WorldPoint point) {
    // Clicks and keys ask to be ignored while the screen is locked; the other kinds ask for a
    // response even then.
    const auto whileLocked = kind == SelectionKind::ClickOrKey ? WhileLocked::Ignore : WhileLocked::Respond;
    if (!screen.BeginResponse("PlotInputSelectObjects", {}, whileLocked)) {
        return false;
    }
    ObjectResponse response(screen, "PlotSelect");
    for (const TriggeredInput& selected : selection) {
        const QIVPlotInput& input = selected.input;
        // The x variable alone decides. Without it the object is reported but not even a response
        // time is stored.
        if (input.xVariable.empty()) {
            response.Add(selected, {});
        } else {
            response.Add(selected, {{input.xVariable, point.x}, {input.yVariable, point.y}});
        }
    }
    // The other kinds of selection all ask for the unlock.
    return std::move(response).Send(kind != SelectionKind::HoverWithoutUnlock);
}

void OnPlotInputDragObjects(ScreenContext& screen, const TriggeredInput& dragged, const DragPath& path) {
    if (!screen.BeginResponse("PlotInputDragObjects")) {
        return;
    }
    const QIVPlotInput& input = dragged.input;
    ObjectResponse response(screen, "PlotDrag");
    // Input variables that are empty drop out in AssignmentsOf. As the list itself is never empty,
    // a drag stores its response time even if no variable is named.
    response.Add(dragged, {{input.dragSnapX0, path.start.x},
                           {input.dragSnapY0, path.start.y},
                           {input.dragSnapX, path.end.x},
                           {input.dragSnapY, path.end.y},
                           {input.dragSnapXCorrected, path.corrected.x},
                           {input.dragSnapYCorrected, path.corrected.y}});
    std::move(response).Send(true);
}

}  // namespace murvel
