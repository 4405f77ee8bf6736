// The fixture and small builders that the tests of the treatment model share.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/node_classes.h"
#include "model/treatment/treatment.h"
#include "tests/support/app_test.h"

namespace murvel::test {

class ModelTest : public AppTest {
protected:
    ModelTest() { RegisterModelClasses(); }
};

// Notes what it is asked to do. Its loaders leave the variable "Loaded" in the innermost scope.
class RecordingProgramHost : public ProgramHost {
public:
    std::vector<std::string> calls;

    void LoadTables(const QIVTableLoader& loader, CMultiVarTable& context) override {
        calls.push_back("load " + loader.inputReplaceFileName.Text());
        context.SetValue("Loaded", CValueReal(1));
    }
    void DumpTables(const QIVTableDumper& dumper, CMultiVarTable& /*context*/) override {
        calls.push_back("dump " + dumper.outputFileName);
    }
    void StartExternalProgram(const ExternalCommand& command) override {
        calls.push_back("start " + command.commandLine);
    }
};

inline QIVProgram& AddProgram(NodeList<QIVAnyProgram>& programs, std::string table, std::string text) {
    auto& program = programs.AddNew<QIVProgram>();
    program.table = std::move(table);
    program.program = std::move(text);
    return program;
}

inline QIVInfoItem& AddOutput(NodeList<QIVInfoItem>& items, std::string variable, std::string layout = "1") {
    QIVInfoItem& item = items.AddNew();
    item.variable = std::move(variable);
    item.format = std::move(layout);
    return item;
}

inline QIVInfoItem& AddInput(NodeList<QIVInfoItem>& items, std::string variable, std::string layout = "1") {
    QIVInfoItem& item = AddOutput(items, std::move(variable), std::move(layout));
    item.input = true;
    return item;
}

}  // namespace murvel::test
