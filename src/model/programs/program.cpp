#include "model/programs/program.h"

#include <utility>

#include "calc/context/guards.h"
#include "foundation/text/numbers.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithSubjectsTable = 5;
constexpr int kFirstVersionWithCondition = 6;
constexpr std::string_view kOldSubjectsName = "subject";

std::vector<std::string> ScopeTables(const QIVProgram& program, const NodePath& ancestors) {
    const std::string& table = program.table;
    if (table == strGlobals) {
        return {strGlobals};
    }
    ProgramScopes scopes(table);
    for (const QIVStageTreeItem* ancestor : ancestors) {
        ancestor->EncloseProgram(scopes);
    }
    // With a condition, a response's program visits every subject, with the responding one's record in reach.
    if (table == strSubjects && scopes.IsOnScreen() && !program.condition.IsEmpty()) {
        return {strGlobals, strSubjects, strSubjects};
    }
    if (table == strSubjects || table == strSummary) {
        return {strGlobals, table};
    }
    if (table == strSession || !program.ownerVariable.empty()) {
        return {strGlobals, strSubjects, table};
    }
    return scopes.Tables();
}

// Whether a point follows, at once or after one blank, TAB or line break character.
bool StartsWithPoint(std::string_view text) {
    if (text.find_first_of(" \t\r\n") == 0) {
        text.remove_prefix(1);
    }
    return text.starts_with('.');
}

}  // namespace

ProgramScopes::ProgramScopes(std::string programTable) : m_programTable(std::move(programTable)) {}

void ProgramScopes::EnterRecordOf(const std::string& table) {
    m_enclosingTable = table;
    m_tables.push_back(table);
}

void ProgramScopes::Restart() {
    m_tables = {strGlobals, strSubjects, m_programTable};
}

std::vector<std::string> ProgramScopes::Tables() const {
    if (m_programTable == m_enclosingTable) {
        return m_tables;
    }
    if (m_onScreen) {
        return {strGlobals, strSubjects, m_programTable};
    }
    return {strGlobals, m_programTable};
}

void QIVProgram::OpenScopes(const NodePath& ancestors, CMultiVarTable& context) const {
    context.ClearScopes();
    for (const std::string& scopeTable : ScopeTables(*this, ancestors)) {
        context.PushScope(scopeTable, 0);
    }
}

int QIVProgram::FindOwner(const CVarTable& records, int record, int subjectCount) const {
    if (table == strSession) {
        return record;
    }
    const int row = ownerVariable.empty() ? -1 : records.FindRow(ownerVariable);
    const int subject = row >= 0 ? ToInteger(records.PeekCell(row, record).number) : 0;
    return subject >= 1 && subject <= subjectCount ? subject - 1 : -1;
}

void QIVProgram::Execute(CMultiVarTable& context, ProgramHost& /*host*/) const {
    RunProgramText(program, context);
}

void QIVProgram::DeclareVariables(CMultiVarTable& context, NodePath& path) {
    const CScopeSaver savedScopes(context);
    OpenScopes(path, context);
    RunProgramText(program, context);
}

void QIVProgram::Serialize(CVersionArchive& archive) {
    archive.Text(table);
    archive.Text(ownerVariable);
    if (archive.GetVersion() >= kFirstVersionWithCondition) {
        SerializeText(archive, condition);
    }
    SerializeText(archive, program);

    if (archive.GetVersion() < kFirstVersionWithSubjectsTable) {
        if (table == kOldSubjectsName) {
            table = strSubjects;
        }
        program = ConvertSubjectReferences(program.Text());
    }
}

std::string ConvertSubjectReferences(std::string_view program) {
    std::string converted;
    for (auto found = program.find(kOldSubjectsName); found != std::string_view::npos;
         found = program.find(kOldSubjectsName)) {
        const auto end = found + kOldSubjectsName.size();
        converted += program.substr(0, end);
        program.remove_prefix(end);
        if (StartsWithPoint(program)) {
            converted += 's';
        }
    }
    return converted += program;
}

void RunProgramText(const ProgramText& program, CMultiVarTable& context) {
    if (const CCalcProgram* tree = program.IsEmpty() ? nullptr : program.Tree()) {
        tree->Execute(context);
    }
}

}  // namespace murvel
