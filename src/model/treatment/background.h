// The background of a treatment: the general parameters and the whole stage tree. It is what clients get.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "calc/context/multi_var_table.h"
#include "model/parameters/gen_param.h"
#include "model/programs/any_program.h"
#include "model/treatment/database_info.h"
#include "model/treatment/stage.h"

namespace murvel {

class CPGXGenParam : public CGenParam {
public:
    MURVEL_PERSISTENT("CPGXGenParam")

    // With the six built-in tables, a header box and a waiting text.
    CPGXGenParam();
    // A copy is numbered afresh and has no run-time tables.
    CPGXGenParam(const CPGXGenParam& other);
    CPGXGenParam& operator=(const CPGXGenParam& other);

    NodeList<QIVDatabaseInfo> tables;
    // They run at the start of every period.
    NodeList<QIVAnyProgram> programs;
    QIVScreen activeScreen{true};
    QIVScreen waitingScreen{false};
    NodeList<QIVStage> stages;

    // Null until BuildRunTimeTables. Every table in them has a record.
    // The built-in variables and those of the background's programs.
    std::unique_ptr<CMultiVarTable> m_declaredContext;
    // Every variable of the treatment.
    std::unique_ptr<CMultiVarTable> m_fullContext;
    // The variables that any screen reads.
    std::unique_ptr<CMultiVarTable> m_clientContext;

    // What the editor shows below the background: the tables, the programs and the two screens.
    std::vector<QIVStageTreeItem*> Children();
    std::vector<const QIVStageTreeItem*> Children() const;

    // Each is null when there is none.
    const QIVDatabaseInfo* FindTable(std::string_view name) const;
    const QIVStage* GetStageOfState(int state) const;
    const QIVStage* GetLastStage() const;

    // Numbering

    // Gives every node but the tables its id. Loading, copying and BuildRunTimeTables do so themselves; after
    // any other change of the tree, call it before looking a node up.
    void Number();
    const NodeIndex& GetNodeIndex() const { return m_nodeIndex; }

    // Null for an id that names no node or one of another class, so any received number may be passed.
    template <class Node = QIVStageTreeItem>
    const Node* FindNode(int id) const {
        const bool known = id >= 0 && id < static_cast<int>(m_nodeIndex.size());
        return known ? NodeAs<Node>(m_nodeIndex[id]) : nullptr;
    }

    // Trial runs. They start no program and write no file; table loaders load only if there is a `source`.

    // Builds the three contexts above and the client context of every stage, whose programs read the time
    // and draw their random numbers from `clockAndGenerator`. Both must outlive the contexts.
    void BuildRunTimeTables(const ClockAndGenerator& clockAndGenerator, TableSource* source = nullptr);

    // Creates every table with one record and its built-in variables.
    void CreateAllTableVariables(CMultiVarTable& context) const;

    // Creates the tables, runs the programs, and leaves "globals" and "subjects" open.
    void InitTables(CMultiVarTable& context, TableSource* source = nullptr) const;

    // Every table with one record and no variable, "globals" and "subjects" open, and in it what the
    // background's own screens need. It shares the clock and generator of `source`.
    CMultiVarTable MakeClientContext(const CMultiVarTable& source) const;

    // The real run, at the start of a period.
    void RunBackgroundPrograms(CMultiVarTable& context, ProgramHost& host) const;

    // The general parameters and the settings of the two screens.
    std::unique_ptr<QIVObject> CloneEmpty() const override;
    void Serialize(CVersionArchive& archive) override;

private:
    void CreateDefaults();
    void AdoptNewTree();
    void ReadTableNames(CVersionArchive& archive);
    void BuildFullContext(const ClockAndGenerator& clockAndGenerator, TableSource* source);
    void BuildClientContexts();

    NodeIndex m_nodeIndex;
};

}  // namespace murvel
