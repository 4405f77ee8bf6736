/*
 * Checks a treatment in three steps that stop at the first fault: the tree of background and
 * stages, the programs of the parameter table, and the groups. The tree is walked in a context
 * built from the background's own tables, while the path records the position of the current node.
 * A single node can be checked on its own, with its ancestors given by the caller.
 */
#include "editor/checks/treatment_check.h"

#include <set>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "editor/checks/check_walk.h"
#include "foundation/text/standard_names.h"

namespace murvel {
namespace {

// The background takes the first place on the top level of the path, so the first stage has index
// 1.
constexpr int kBackgroundIndex = 0;

// The background is no node, so it is no ancestor of its children.
bool CheckBackground(CPGXGenParam& background, CheckWalk& walk) {
    walk.path.Push();
    if (!background.bancruptRules.Check() || !walk.CheckInTurn(background.Children())) {
        return false;
    }
    walk.path.Pop();
    return true;
}

// Starts at the background and steps on before each test, so on a duplicate the path points to the
// later of the two stages.
bool CheckStageNames(const CPGXGenParam& background, CLevelCounter& path) {
    std::set<std::string_view> names;
    path.SetCurrent(kBackgroundIndex);
    for (const QIVStage& stage : background.stages) {
        path.Increment();
        if (!names.insert(stage.name).second) {
            return Refuse("Stages with identical names.");
        }
    }
    return true;
}

bool CheckTree(CPGXGenParam& background, const ClockAndGenerator& clockAndGenerator, CLevelCounter& path) {
    CMultiVarTable context = MakeCheckContext(background, clockAndGenerator);
    context.SetScope(strGlobals, 0);
    CheckWalk walk(context, path);
    // Points into the background's own stages, so none may be added or removed during the walk.
    std::vector<QIVStageTreeItem*> stages;
    for (QIVStage& stage : background.stages) {
        stages.push_back(&stage);
    }

    path.Push();
    path.SetCurrent(kBackgroundIndex);
    if (!CheckBackground(background, walk) || !walk.CheckInTurn(stages) ||
        !CheckStageNames(background, path)) {
        return false;
    }
    path.Pop();
    return true;
}

// They are only compiled: their dialogs check the types, and an imported program may read what the program of
// another cell or role has made.
bool CheckParameterPrograms(const CGameParam& table) {
    // Having no program is fine, so empty text is never compiled.
    const auto compiles = [](const ProgramText& program) { return program.IsEmpty() || program.Compile(); };
    for (int subject = 0; subject < table.GetNumSubjects(); ++subject) {
        if (!compiles(table.GetRole(subject).program)) {
            return Refuse(fmt::format("Error in role {}", subject + 1));
        }
    }
    for (int row = 0; row < table.GetNumPeriods(); ++row) {
        // Messages give the table's own period number, which need not follow from the row index;
        // subjects are counted from 1, so index 0 is reported as subject 1.
        const int period = table.GetPeriodNumber(row);
        if (!compiles(table.GetPeriodRow(row).program)) {
            return Refuse(fmt::format("Error in period {}", period));
        }
        for (int subject = 0; subject < table.GetNumSubjects(); ++subject) {
            if (!compiles(table.GetCell(row, subject).program)) {
                return Refuse(fmt::format("Error in period {}; subject {}", period, subject + 1));
            }
        }
    }
    return true;
}

}  // namespace

bool CheckTreatment(CPGXGameParam& treatment, const ClockAndGenerator& clockAndGenerator,
                    CLevelCounter& path) {
    path.Clear();
    // CheckTree has removed its level from the path by the time the later steps run, so their
    // faults are located by the message alone.
    return CheckTree(treatment.GetBackground(), clockAndGenerator, path) &&
           CheckParameterPrograms(treatment) && treatment.CheckGroups();
}

CMultiVarTable MakeCheckContext(const CPGXGenParam& background, const ClockAndGenerator& clockAndGenerator) {
    CMultiVarTable context;
    context.SetClockAndGenerator(clockAndGenerator);
    context.SetAutoScope(!background.noAutoscope);
    background.CreateAllTableVariables(context);
    // Creating the variables may leave scopes open; the caller gets none and sets its own, as
    // CheckTree does with the globals.
    context.ClearScopes();
    return context;
}

bool CheckNode(QIVStageTreeItem& node, const NodePath& ancestors, CMultiVarTable& context) {
    CLevelCounter path;
    return CheckWalk(context, path, ancestors).Check(node);
}

}  // namespace murvel
