/*
 * Keeps the tables of a treatment in step with its run. A declaration whose name matches a
 * built-in table takes that table's settings, and others keep their own. CreateVariables and
 * DeclareVariables serve checking, where one sample record shows which variables exist.
 * PrepareRunTimeTable serves the run: it is called at the start of a period, and the lifetime
 * decides whether the table is renewed, kept or left alone. DropRunTimeTables ends the treatment
 * but spares session tables, which the next treatment then finds and reuses.
 */
#include "model/treatment/database_info.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "calc/context/guards.h"
#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

struct BuiltInTable {
    std::string_view name;
    TableLifetime lifetime;
    TableExecute execute;
    bool deletable;
};

// The columns are name, lifetime, execute and deletable. ClassifyTable compares whole names, so a
// table missing here counts as a user table.
constexpr std::array<BuiltInTable, 6> kBuiltInTables = {{
    {strGlobals, TableLifetime::Period, TableExecute::WithFirst, false},
    {strSubjects, TableLifetime::Period, TableExecute::WithEach, false},
    {strSession, TableLifetime::Session, TableExecute::WithEach, false},
    {strSummary, TableLifetime::Treatment, TableExecute::WithLast, true},
    {strContracts, TableLifetime::Period, TableExecute::WithFirst, true},
    {strLogfile, TableLifetime::Period, TableExecute::WithEach, true},
}};

// The built-in variables are set in the innermost scope. Their order is that of the data files' columns.

void SetSubjectVariables(CMultiVarTable& context, const CGenParam& parameters, int period, int subject,
                         bool participates) {
    context.SetValue(strPeriod, parameters.MakeInteger(period));
    context.SetValue(strSubject, parameters.MakeInteger(subject));
    // Zero stands until RunPeriodPrograms writes the subject's group from the parameter table.
    context.SetValue(strGroup, parameters.MakeInteger(0));
    context.SetValue(strProfit, CValueReal());
    context.SetValue(strTotalProfit, CValueReal());
    context.SetValue(strParticipate, parameters.MakeBoolean(participates));
}

void SetGlobalVariables(CMultiVarTable& context, const CGenParam& parameters, int period, int periodCount) {
    context.SetValue(strPeriod, parameters.MakeInteger(period));
    context.SetValue(strNumPeriods, parameters.MakeInteger(periodCount));
    context.SetValue(strRepeatTreatment, parameters.MakeBoolean(false));
}

void DeclareSessionVariables(CMultiVarTable& context, const CGenParam& parameters) {
    context.SetValue(strSubject, parameters.MakeInteger(0));
    context.SetValue(strFinalProfit, CValueReal());
    context.SetValue(strMoneyAdded, CValueReal());
    context.SetValue(strShowUpFee, CValueReal());
    context.SetValue(strShowUpFeeInvested, parameters.MakeBoolean(false));
    context.SetValue(strMoneyToPay, CValueReal());
    context.SetValue(strMoneyEarned, CValueReal());
}

// Appends a record and makes it the only scope.
void OpenNewRecord(CMultiVarTable& context, std::string_view table) {
    context.SetScope(table, context.AddRecord(table));
}

// The subjects table gets its records in subject order, so record 0 holds Subject 1.
// RunPeriodPrograms relies on this when it addresses records by subject index. The globals table
// gets a single record; other tables start the period empty and are filled by programs.
void RenewPeriodTable(const std::string& name, int periodNumber, CMultiVarTable& context,
                      const CGenParam& parameters) {
    context.RetireTable(name);
    context.CreateTable(name);
    if (name == strSubjects) {
        for (int subject = 1; subject <= parameters.numSubjects; ++subject) {
            OpenNewRecord(context, name);
            SetSubjectVariables(context, parameters, periodNumber, subject, true);
        }
    } else if (name == strGlobals) {
        OpenNewRecord(context, name);
        SetGlobalVariables(context, parameters, periodNumber, parameters.numActualPeriods);
    }
}

// Session tables other than the built-in one start without records. The built-in one gets a record
// per subject, with Period 0 because it belongs to no single period.
void CreateSessionTable(const std::string& name, CMultiVarTable& context, const CGenParam& parameters) {
    context.CreateTable(name);
    if (name != strSession) {
        return;
    }
    for (int subject = 1; subject <= parameters.numSubjects; ++subject) {
        OpenNewRecord(context, name);
        context.SetValue(strPeriod, parameters.MakeInteger(0));
        context.SetValue(strSubject, parameters.MakeInteger(subject));
    }
}

}  // namespace

QIVDatabaseInfo::QIVDatabaseInfo(std::string tableName) : name(std::move(tableName)) {
    ClassifyTable();
}

// Blank parts are dropped and duplicates kept: "a, ,b" gives "a" and "b". The names are copied, so
// they do not depend on `uses` afterwards.
std::vector<std::string> QIVDatabaseInfo::ParseUses() const {
    std::vector<std::string> names;
    for (const std::string_view part : Split(uses, ',')) {
        if (const std::string_view variable = Trim(part); !variable.empty()) {
            names.emplace_back(variable);
        }
    }
    return names;
}

// Without a match no field changes, so a new declaration keeps the defaults of the class.
bool QIVDatabaseInfo::ClassifyTable() {
    const auto known = std::ranges::find(kBuiltInTables, name, &BuiltInTable::name);
    if (known == kBuiltInTables.end()) {
        return false;
    }
    lifetime = known->lifetime;
    execute = known->execute;
    deletable = known->deletable;
    builtIn = true;
    return true;
}

// The contracts table is built in, yet RenewPeriodTable gives it no records, so it counts with the
// user tables.
bool QIVDatabaseInfo::IsUserOrContractsTable() const {
    return !builtIn || name == strContracts;
}

void QIVDatabaseInfo::CreateVariables(CMultiVarTable& context, const CGenParam& parameters) const {
    context.CreateTable(name);
    context.AddRecord(name);
    context.SetScope(name, 0);
    if (name == strSubjects) {
        SetSubjectVariables(context, parameters, 0, 0, false);
    } else if (name == strSession) {
        DeclareSessionVariables(context, parameters);
    } else if (name == strGlobals) {
        SetGlobalVariables(context, parameters, 0, 0);
    } else {
        context.SetValue(strPeriod, parameters.MakeInteger(0));
    }
    // Session tables can hold variables from earlier treatments, so the ones named in `uses` must
    // already exist when programs are checked.
    if (lifetime == TableLifetime::Session) {
        DeclareUses(context);
    }
}

void QIVDatabaseInfo::PrepareRunTimeTable(int period, CMultiVarTable& context,
                                          const CGenParam& parameters) const {
    // Practice periods are numbered up to 0 and the first paying period is 1. With two practice
    // periods, periods 0, 1 and 2 become -1, 0 and 1. A count of -3 makes period 0 number 4, which
    // carries the numbering on.
    const int periodNumber = period - parameters.numPracticePeriods + 1;
    // There is no default case: a loaded lifetime outside the enumeration leaves the table
    // untouched.
    switch (lifetime) {
    case TableLifetime::Period: RenewPeriodTable(name, periodNumber, context, parameters); break;
    case TableLifetime::Treatment:
        if (period == 0) {
            // A negative count continues a treatment, as a repetition does, and keeps what is there.
            if (parameters.numPracticePeriods >= 0) {
                context.RemoveTable(name);
            }
            context.CreateTable(name);
        }
        // The summary table grows by one record per period, while other treatment tables get their
        // records from programs.
        if (name == strSummary) {
            OpenNewRecord(context, name);
            context.SetValue(strPeriod, parameters.MakeInteger(periodNumber));
        }
        break;
    case TableLifetime::Session:
        // A table left by an earlier treatment is kept with its records.
        if (period == 0 && !context.FindTable(name)) {
            CreateSessionTable(name, context, parameters);
        }
        break;
    }
}

void QIVDatabaseInfo::DropRunTimeTables(CMultiVarTable& context) const {
    context.RemoveTable(OldTableName(name));
    if (lifetime != TableLifetime::Session) {
        context.RemoveTable(name);
    }
}

void QIVDatabaseInfo::DeclareVariables(CMultiVarTable& context, NodePath& /*path*/) {
    DeclareUses(context);
}

// Variables that already exist keep their values, so repeated names and repeated calls do no harm.
// The others become real numbers in record 0, which must exist by then.
void QIVDatabaseInfo::DeclareUses(CMultiVarTable& context) const {
    const CScopeCloser record(context, name, 0);
    for (const std::string& variable : ParseUses()) {
        if (!context.PeekCell(variable)) {
            context.SetValue(variable, CValueReal());
        }
    }
}

// The order of these fields is the stored format, for loading and storing alike. The settings come
// from the document; loading does not classify the table again.
void QIVDatabaseInfo::Serialize(CVersionArchive& archive) {
    archive.Text(name);
    SerializeWord(archive, lifetime);
    SerializeWord(archive, execute);
    archive.Text(uses);
    SerializeWord(archive, builtIn);
    SerializeWord(archive, deletable);
}

}  // namespace murvel
