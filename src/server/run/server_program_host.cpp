#include "server/run/server_program_host.h"

#include <new>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "calc/context/multi_var_table.h"
#include "calc/language/text_functions.h"
#include "foundation/app/dialogs.h"
#include "foundation/app/system.h"
#include "foundation/io/paths.h"
#include "foundation/io/text_stream.h"
#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"
#include "model/programs/table_transfer.h"

namespace murvel {
namespace {

void LoadFile(std::string_view name, const LoadOptions& options, std::string_view failure,
              CMultiVarTable& context) {
    if (name.empty()) {
        return;
    }
    try {
        TextFileReader file(PathFromText(name));
        while (context.LoadTable(file, options)) {
        }
    } catch (const FileError&) {
        ShowMessage(failure);
    } catch (const std::bad_alloc&) {
        ShowMessage(fmt::format("There is not enough memory to read the file \"{}\".", name));
    }
}

}  // namespace

void ServerProgramHost::LoadTables(const QIVTableLoader& loader, CMultiVarTable& context) {
    context.SetScope(strGlobals, 0);
    const std::string replacing = ExpandInserts(loader.inputReplaceFileName, context);
    const std::string appending = ExpandInserts(loader.inputAppendFileName, context);
    LoadFile(replacing, {.append = false}, "Could not open replacement file.", context);
    LoadFile(appending, {.append = true}, "Could not open appending file.", context);
}

void ServerProgramHost::DumpTables(const QIVTableDumper& dumper, CMultiVarTable& context) {
    if (dumper.outputFileName.empty()) {
        return;
    }
    try {
        TextFileWriter file(PathFromText(dumper.outputFileName));
        for (const std::string_view description : Split(dumper.tableDescriptions, ';')) {
            const std::string_view name = Trim(description);
            if (const CVarTable* table = name.empty() ? nullptr : context.FindTable(name)) {
                table->WriteText(file, name);
            }
        }
        file.Close();
    } catch (const FileError&) {
        ShowMessage("Could not create/open file for table dump.");
    }
}

void ServerProgramHost::StartExternalProgram(const ExternalCommand& command) {
    StartProcess(command.commandLine, command.currentDirectory);
}

}  // namespace murvel
