// One step of a period: programs that run on entry, the rules for entering and leaving, and two screens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/programs/any_program.h"
#include "model/treatment/screen.h"

namespace murvel {

class CPGXGenParam;

// When the timeout ends the stage. A loaded stage keeps a number that is none of these.
enum class TimeoutType : std::int32_t { IfNoInput = 0, Always = 1, Never = 2 };

class QIVStage : public QIVStageTreeItem {
public:
    MURVEL_PERSISTENT("QIVStage")

    std::string name = "Stage";
    NodeList<QIVAnyProgram> programs;
    // In seconds.
    ExpressionText timeout = "30";
    TimeoutType timeoutType = TimeoutType::IfNoInput;
    // Otherwise a subject starts as soon as the start condition, if there is one, holds.
    bool startWaitForAll = true;
    ConditionText startCondition;
    // At most one subject of a group is in the stage; the second flag extends that over the previous stages.
    bool singleEntry = false;
    bool singleEntryContinuation = false;
    QIVScreen activeScreen{true};
    QIVScreen waitingScreen{false};

    // The variables that a client gets with this stage; null until the background has built its run-time
    // tables. Stages that follow one another without waiting for all share it, and so do copies: only read
    // it.
    std::shared_ptr<CMultiVarTable> m_clientContext;

    bool UsesTimeout() const;
    bool TimeoutAlways() const { return timeoutType == TimeoutType::Always; }

    // Runs the programs in check mode, so that they declare what they assign.
    void PrepareProgramScopes(CMultiVarTable& context) const;

    // Starts a client context or, given the first stage of the group, joins and extends that one's.
    void BuildStageTables(const CMultiVarTable& source, const CPGXGenParam& background,
                          const QIVStage* groupHead);

    void DeclareVariables(CMultiVarTable& context, NodePath& path) override;
    // The screens only: what the programs, the timeout and the start condition read stays on the server.
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;

    bool HasInput() const override { return activeScreen.HasInput(); }
    int CountVisibleEndingButtons() const override { return activeScreen.CountVisibleEndingButtons(); }
    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&programs}; }
    std::vector<QIVStageTreeItem*> FixedChildren() override { return {&activeScreen, &waitingScreen}; }

private:
    void ReadStartCode(CVersionArchive& archive);
    void RepairTimeout();
};

}  // namespace murvel
