// A program in the treatment language that runs over the records of a table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/standard_names.h"
#include "model/programs/any_program.h"

namespace murvel {

class CVarTable;

class QIVProgram : public QIVAnyProgram {
public:
    MURVEL_PERSISTENT("QIVProgram")

    std::string table = strSubjects;
    // The variable that holds, for each record, the number of the subject whom it belongs to.
    std::string ownerVariable;
    ProgramText program;

    // Replaces the context's scopes by those in which the program runs below `ancestors`, all on record 0.
    void OpenScopes(const NodePath& ancestors, CMultiVarTable& context) const;

    // The record in "subjects" of the subject to whom that record of the program's table belongs, or -1.
    int FindOwner(const CVarTable& records, int record, int subjectCount) const;

    void Execute(CMultiVarTable& context, ProgramHost& host) const override;
    void DeclareVariables(CMultiVarTable& context, NodePath& path) override;
    void Serialize(CVersionArchive& archive) override;
};

// The scopes of a program on a table of records, as its ancestors shape them from the outermost inwards.
class ProgramScopes {
public:
    explicit ProgramScopes(std::string programTable);

    // The program answers a subject, whose record stays in reach.
    void EnterScreen() { m_onScreen = true; }
    bool IsOnScreen() const { return m_onScreen; }

    // The ancestor works on one record of a table; a program on the same table runs on that record.
    void EnterRecordOf(const std::string& table);

    // The ancestor's response starts afresh from the subject's record and the program's own table.
    void Restart();

    // Outermost first.
    std::vector<std::string> Tables() const;

private:
    std::string m_programTable;
    std::string m_enclosingTable;
    std::vector<std::string> m_tables = {strGlobals, strSubjects};
    bool m_onScreen = false;
};

// Rewrites "subject." as "subjects.", for programs from before the table had that name.
std::string ConvertSubjectReferences(std::string_view program);

// Runs a program text in the open scopes. One that does not compile does nothing.
void RunProgramText(const ProgramText& program, CMultiVarTable& context);

}  // namespace murvel
