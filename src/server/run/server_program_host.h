// What a treatment's programs do on the experimenter's computer: load tables, dump them and start other
// programs. File names without a folder are taken from the working directory. Failures of files are shown.
#pragma once

#include "model/programs/program_host.h"

namespace murvel {

// It has no state, and the editor's trial runs may use one as their TableSource.
class ServerProgramHost final : public ProgramHost {
public:
    void LoadTables(const QIVTableLoader& loader, CMultiVarTable& context) override;
    void DumpTables(const QIVTableDumper& dumper, CMultiVarTable& context) override;
    void StartExternalProgram(const ExternalCommand& command) override;
};

}  // namespace murvel
