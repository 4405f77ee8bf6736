// A node that starts another program, on the experimenter's computer or on the subjects'.
#pragma once

#include <optional>

#include "model/programs/any_program.h"

namespace murvel {

class QIVExternalProgram : public QIVAnyProgram {
public:
    MURVEL_PERSISTENT("QIVExternalProgram")

    bool runOnClient = false;
    bool startNewProgram = true;
    InsertText commandLine;
    InsertText currentDirectory;

    // Starts it through the host. Sending it to a client instead is up to the caller.
    void Execute(CMultiVarTable& context, ProgramHost& host) const override;
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void Serialize(CVersionArchive& archive) override;
};

// A text value that is inserted between double quotes stays inside them, whatever it holds. When an insert
// fails, the error is shown and there is no command.
std::optional<ExternalCommand> ExpandExternalProgramTexts(const QIVExternalProgram& program,
                                                          CMultiVarTable& context);

}  // namespace murvel
