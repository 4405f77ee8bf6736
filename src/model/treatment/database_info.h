// The declaration of one table, and that table's life during a run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/parameters/gen_param.h"
#include "model/tree/stage_tree_item.h"

namespace murvel {

// A loaded declaration keeps a number that is none of these.
enum class TableLifetime : std::int32_t { Period = 0, Treatment = 1, Session = 2 };

// With which subject a stage's programs on the table run, when subjects enter one by one.
enum class TableExecute : std::int32_t { WithFirst = 0, WithEach = 1, WithLast = 2 };

class QIVDatabaseInfo : public QIVStageTreeItem {
public:
    MURVEL_PERSISTENT("QIVDatabaseInfo")

    QIVDatabaseInfo() = default;
    // Classified by that name.
    explicit QIVDatabaseInfo(std::string tableName);

    std::string name = "table";
    TableLifetime lifetime = TableLifetime::Period;
    TableExecute execute = TableExecute::WithEach;
    // Variables that earlier treatments have left in the table, separated by commas.
    std::string uses;
    bool builtIn = false;
    bool deletable = true;

    // The names in `uses`.
    std::vector<std::string> ParseUses() const;

    // Gives the declaration the settings of the built-in table of its name. False when there is none.
    bool ClassifyTable();

    // Whether programs and subjects, rather than the run, decide which records the table has.
    bool IsUserOrContractsTable() const;

    // Creates the table with one record and its built-in variables, and leaves it as the only scope.
    void CreateVariables(CMultiVarTable& context, const CGenParam& parameters) const;

    // Readies the table for a period, counted from 0, of a run with those parameters.
    void PrepareRunTimeTable(int period, CMultiVarTable& context, const CGenParam& parameters) const;

    // Removes what does not outlive the treatment.
    void DropRunTimeTables(CMultiVarTable& context) const;

    bool CanDelete() const override { return deletable; }
    void DeclareVariables(CMultiVarTable& context, NodePath& path) override;
    void Serialize(CVersionArchive& archive) override;

private:
    void DeclareUses(CMultiVarTable& context) const;
};

}  // namespace murvel
