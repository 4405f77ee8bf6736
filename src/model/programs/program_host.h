// What program nodes do outside the tables. The server supplies it; a trial run is given less, or nothing.
#pragma once

#include <string>

namespace murvel {

class CMultiVarTable;
class QIVTableDumper;
class QIVTableLoader;

// An external program's texts with their inserts expanded.
struct ExternalCommand {
    std::string commandLine;
    std::string currentDirectory;

    bool operator==(const ExternalCommand&) const = default;
};

// Reads files and changes nothing but the context, so trial runs may use it too.
class TableSource {
public:
    virtual ~TableSource() = default;
    virtual void LoadTables(const QIVTableLoader& loader, CMultiVarTable& context) = 0;
};

class ProgramHost : public TableSource {
public:
    virtual void DumpTables(const QIVTableDumper& dumper, CMultiVarTable& context) = 0;
    // On this computer. The command line is never empty.
    virtual void StartExternalProgram(const ExternalCommand& command) = 0;
};

}  // namespace murvel
