// The nodes that load tables from files and dump them to files. The program host does the work.
#pragma once

#include <string>

#include "model/programs/any_program.h"

namespace murvel {

class QIVTableLoader : public QIVAnyProgram {
public:
    MURVEL_PERSISTENT("QIVTableLoader")

    InsertText inputReplaceFileName;
    InsertText inputAppendFileName;
    // These two are kept and edited, but have no effect.
    std::string inputModifyFileName;
    std::string inputModifyFileKeyVars;

    void Execute(CMultiVarTable& context, ProgramHost& host) const override;
    void Serialize(CVersionArchive& archive) override;
};

class QIVTableDumper : public QIVAnyProgram {
public:
    MURVEL_PERSISTENT("QIVTableDumper")

    std::string outputFileName;
    // Table names separated by ";".
    std::string tableDescriptions;

    void Execute(CMultiVarTable& context, ProgramHost& host) const override;
    void Serialize(CVersionArchive& archive) override;
};

}  // namespace murvel
