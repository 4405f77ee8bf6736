/*
 * Reads a configuration, checks its four programs and, if they all pass, executes them and writes
 * the declared tables as text. One program comes before all runs; each run then has one before its
 * periods, one in every period and one after them. SimulationContext holds the tables and prepares
 * them between the programs, for the check and the run alike. CBatchSimulation executes the
 * programs, and writes a table when its lifetime ends, after which it is dropped or kept as an old
 * one.
 */
#include "tools/batch_simulation.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "calc/context/guards.h"
#include "foundation/text/standard_names.h"
#include "tools/data_files/output_file.h"
#include "tools/data_files/tool_messages.h"
#include "tools/simulation/configuration.h"

namespace murvel {
namespace {

using Lifetime = SimulationConfiguration::Lifetime;

constexpr char kNumRuns[] = "NumRuns";
constexpr char kRun[] = "Run";
// When this table exists, every period starts with a copy of it as "subjects".
constexpr char kSubjectsBase[] = "subjectsbase";

// The tables of a simulation and what happens to them between its programs. The check and the run both go
// through these steps, so that they agree on what a program can see.
class SimulationContext {
public:
    // The tables start as a copy of the initial ones. The check and the run each build their own
    // context, so nothing that the check does to its tables reaches the run.
    SimulationContext(const SimulationConfiguration& configuration, const Clock& clock,
                      RandomGenerator& random)
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): a configuration is read only with its tables
        : m_configuration(configuration), m_tables(*configuration.initialTables) {
        m_tables.SetClockAndGenerator({clock, random});
    }

    CMultiVarTable& Tables() { return m_tables; }

    // Gives "globals" its record 0 and the configured counts, and makes it the scope of the
    // programs. This has to be repeated whenever the table has been replaced. The caller can add
    // Run or Period through the returned table.
    CVarTable& EnterGlobals() {
        CVarTable& globals = m_tables.CreateTable(strGlobals);
        globals.EnsureRecord();
        globals.SetValue(kNumRuns, 0, CValueReal(m_configuration.numRuns));
        globals.SetValue(strNumPeriods, 0, CValueReal(m_configuration.numPeriods));
        m_tables.SetScope(strGlobals, 0);
        return globals;
    }

    void StartRun(int run) {
        EnterGlobals().SetValue(kRun, 0, CValueReal(run));
        CreateDeclaredTables();
    }

    // "globals" is made anew, so nothing in it outlasts a period, not even Run.
    void StartPeriod(int period) {
        m_tables.RemoveTable(strGlobals);
        EnterGlobals().SetValue(strPeriod, 0, CValueReal(period));
        CreateDeclaredTables();
        if (const CVarTable* base = m_tables.FindTable(kSubjectsBase)) {
            m_tables.RemoveTable(strSubjects);
            m_tables.AddTable(strSubjects, *base);
        }
        // This has to follow the copying of the base, so that the copied records get the number
        // too. With three records in "subjectsbase" and "subjects" declared for a period, period 2
        // starts with three subjects whose Period is 2.
        for (const auto& declared : m_configuration.tables) {
            if (declared.lifetime == Lifetime::Period) {
                SetInAllRecords(m_tables.CreateTable(declared.name), strPeriod, CValueReal(period));
            }
        }
    }

    // Only the period program finds "Period" in "globals"; the rest of what the last period left there stays.
    void EndPeriods() {
        if (const std::optional<CVarTable> last = m_tables.RemoveTable(strGlobals)) {
            // `kept` lists what is to survive: every variable but Period, with its default, and
            // the arrays. The new "globals" then takes the values of just these from the last one.
            CVarTable kept;
            for (const std::string& name : last->GetNames()) {
                if (name != strPeriod) {
                    kept.FindOrAddVariable(name, *last->GetDefault(name));
                }
            }
            kept.AddArraysFrom(*last);
            m_tables.CreateTable(strGlobals).CopyDeclaredFrom(kept, *last);
        }
        // This also puts NumRuns and NumPeriods back to the configured values if a period program
        // has changed them.
        EnterGlobals();
    }

private:
    // Needed at the start of every run and period, because WriteTables takes away the tables whose
    // lifetime has ended.
    void CreateDeclaredTables() {
        for (const auto& declared : m_configuration.tables) {
            m_tables.CreateTable(declared.name);
        }
    }

    static void SetInAllRecords(CVarTable& table, std::string_view name, const CValue& value) {
        for (int record = 0; record < table.GetRecordCount(); ++record) {
            table.SetValue(name, record, value);
        }
    }

    const SimulationConfiguration& m_configuration;
    CMultiVarTable m_tables;
};

// A check learns the variables of a table from a record. There "OLDx" stands for "x", which therefore also
// gets the variables of an initial "OLDx".
void PrepareForCheck(CMultiVarTable& tables, const std::string& name) {
    // If the initial tables hold an "OLDsubjects" whose first record has a Profit, the check finds
    // Profit in "subjects" as well. An old table without records adds nothing.
    const std::optional<CVarTable> old = tables.RemoveTable(OldTableName(name));
    CVarTable& table = tables.CreateTable(name);
    table.EnsureRecord();
    if (old && old->HasRecord(0)) {
        table.CopyRecordFrom(0, *old, 0);
    }
}

bool CheckPrograms(const SimulationConfiguration& configuration, const Clock& clock,
                   RandomGenerator& random) {
    SimulationContext context(configuration, clock, random);
    for (const auto& declared : configuration.tables) {
        PrepareForCheck(context.Tables(), declared.name);
    }
    // Held until the function returns, so the steps between the checks run in check mode too.
    const CCheckModeLock checkMode(context.Tables());
    const auto check = [&](const SimulationConfiguration::Program& program) {
        const bool passed = program.tree->Check(context.Tables());
        if (!passed) {
            ShowMessage(fmt::format("Error in {}", program.keyword));
        }
        return passed;
    };

    // The same order as in a real simulation, ending at the first program that fails. Run 1 and
    // period 1 stand for all others, so the period program is checked even if no periods are
    // configured.
    context.EnterGlobals();
    if (!check(configuration.preSimulation)) {
        return false;
    }
    context.StartRun(1);
    if (!check(configuration.preRun)) {
        return false;
    }
    context.StartPeriod(1);
    if (!check(configuration.period)) {
        return false;
    }
    context.EndPeriods();
    return check(configuration.postRun);
}

// Its tables have no scheduler, so a `later` does nothing.
class CBatchSimulation {
public:
    CBatchSimulation(const SimulationConfiguration& configuration, TextWriter& output, const Clock& clock,
                     RandomGenerator& random)
        : m_configuration(configuration), m_output(output), m_context(configuration, clock, random) {}

    void Run() {
        m_context.EnterGlobals();
        Execute(m_configuration.preSimulation);
        // Taken after the first program, so old tables that it has made or changed count as
        // initial ones for every run.
        const std::vector<CVarTable> firstOldTables = TakeOldTables();
        for (int done = 0; done < m_configuration.numRuns; ++done) {
            ResetOldTables(firstOldTables);
            RunOnce(done + 1);
        }
        // These tables are written once, under the number of the last run: after 3 runs their
        // lines carry a 3.
        WriteTables(Lifetime::Session, m_configuration.numRuns, Afterwards::Drop);
    }

private:
    enum class Afterwards { Drop, KeepAsOld };

    void RunOnce(int run) {
        m_context.StartRun(run);
        Execute(m_configuration.preRun);
        for (int done = 0; done < m_configuration.numPeriods; ++done) {
            const int period = done + 1;
            m_context.StartPeriod(period);
            Execute(m_configuration.period);
            // With 3 periods, the tables of periods 1 and 2 are kept as old ones for the period
            // that follows, and those of period 3 are dropped.
            WriteTables(Lifetime::Period, run,
                        period == m_configuration.numPeriods ? Afterwards::Drop : Afterwards::KeepAsOld);
        }
        m_context.EndPeriods();
        Execute(m_configuration.postRun);
        // Written only now, so that what the post-run program changes is in the output.
        WriteTables(Lifetime::Treatment, run, Afterwards::Drop);
    }

    void Execute(const SimulationConfiguration::Program& program) {
        program.tree->Execute(m_context.Tables());
        m_context.Tables().ClearChanges();
    }

    void WriteTables(Lifetime lifetime, int run, Afterwards afterwards) {
        CMultiVarTable& tables = m_context.Tables();
        for (const auto& declared : m_configuration.tables) {
            const CVarTable* table = tables.FindTable(declared.name);
            if (declared.lifetime != lifetime || !table) {
                continue;
            }
            // The writing comes before the table is retired or removed, as `table` must not be
            // used after that.
            table->WriteText(m_output, fmt::format("{}\t{}\t{}", m_configuration.name, run, declared.name));
            if (afterwards == Afterwards::KeepAsOld) {
                tables.RetireTable(declared.name);
            } else {
                tables.RemoveTable(declared.name);
            }
        }
    }

    // Takes out the old versions of declared tables only; any other table stays where it is.
    std::vector<CVarTable> TakeOldTables() {
        std::vector<CVarTable> taken;
        for (const auto& declared : m_configuration.tables) {
            if (auto table = m_context.Tables().RemoveTable(OldTableName(declared.name))) {
                taken.push_back(std::move(*table));
            }
        }
        return taken;
    }

    // No run may see the periods of the run before it.
    void ResetOldTables(const std::vector<CVarTable>& firstOldTables) {
        // The result is dropped on purpose: the call only clears out what the last run has left.
        // Copies of the first old tables then go in, so the list serves every run.
        TakeOldTables();
        for (const CVarTable& table : firstOldTables) {
            m_context.Tables().AddTable(table.GetName(), table);
        }
    }

    const SimulationConfiguration& m_configuration;
    TextWriter& m_output;
    SimulationContext m_context;
};

}  // namespace

void DoSimulation(const std::filesystem::path& configurationFile, const Clock& clock,
                  RandomGenerator& random) {
    const std::optional<SimulationConfiguration> configuration =
        ReadConfiguration(configurationFile, {clock, random});
    if (!configuration || !CheckPrograms(*configuration, clock, random)) {
        return;
    }
    try {
        // Opened only after the check, so a configuration that fails it leaves an existing output
        // file as it was.
        OutputFile output(configuration->output, configuration->inputs);
        CBatchSimulation(*configuration, output.Text(), clock, random).Run();
        output.Close();
    } catch (const OutputError& error) {
        ShowMessageWithPath("Could not open file ", error.Path());
    }
}

}  // namespace murvel
