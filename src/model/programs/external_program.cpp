#include "model/programs/external_program.h"

#include <string>
#include <string_view>
#include <vector>

#include "calc/language/text_functions.h"
#include "foundation/app/dialogs.h"
#include "foundation/text/text.h"
#include "model/programs/command_line_builder.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

// How a value is quoted depends on what follows it. So the line is first expanded with each text value
// replaced by its number between two of these marks, which no command line can hold.
constexpr char kValueMark = '\0';

std::string ExpandCommandLine(const InsertText& text, CMultiVarTable& context, std::string& commandLine) {
    if (text.Text().find(kValueMark) != std::string::npos) {
        return "The command line holds a null character.";
    }
    std::vector<std::string> values;
    const auto setAside = [&values](std::string_view /*before*/, std::string_view value) {
        values.emplace_back(value);
        return kValueMark + std::to_string(values.size() - 1) + kValueMark;
    };
    std::string marked;
    if (std::string error = text.FreshTree()->ExpandInserts(context, marked, {}, setAside); !error.empty()) {
        return error;
    }

    CommandLineBuilder builder;
    for (std::string_view rest = marked; !rest.empty();) {
        builder.AppendSyntax(TakeUntil(rest, kValueMark));
        const int number = ParseLeadingInteger(TakeUntil(rest, kValueMark)).value_or(-1);
        if (number >= 0 && number < std::ssize(values)) {
            builder.AppendValue(values[number]);
        }
    }
    commandLine = builder.Text();
    return {};
}

}  // namespace

std::optional<ExternalCommand> ExpandExternalProgramTexts(const QIVExternalProgram& program,
                                                          CMultiVarTable& context) {
    ExternalCommand command;
    std::string error = ExpandCommandLine(program.commandLine, context, command.commandLine);
    if (error.empty()) {
        error = program.currentDirectory.FreshTree()->ExpandInserts(context, command.currentDirectory);
    }
    if (!error.empty()) {
        ShowMessage("Error in external program: " + error);
        return std::nullopt;
    }
    return command;
}

void QIVExternalProgram::Execute(CMultiVarTable& context, ProgramHost& host) const {
    const auto command = ExpandExternalProgramTexts(*this, context);
    if (command && !command->commandLine.empty()) {
        host.StartExternalProgram(*command);
    }
}

void QIVExternalProgram::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                              NodePath& /*path*/) const {
    DeclareInsertVariables(commandLine, target, source);
    DeclareInsertVariables(currentDirectory, target, source);
}

void QIVExternalProgram::Serialize(CVersionArchive& archive) {
    SerializeText(archive, condition);
    archive.Flag32(runOnClient);
    archive.Flag32(startNewProgram);
    SerializeText(archive, commandLine);
    SerializeText(archive, currentDirectory);
}

}  // namespace murvel
