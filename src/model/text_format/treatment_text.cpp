#include "model/text_format/treatment_text.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "model/parameters/count_rules.h"
#include "model/subject_state.h"
#include "model/text_format/model_formats.h"
#include "model/text_format/parameter_text.h"
#include "model/text_format/text_block.h"

namespace murvel {
namespace {

// A background has its built-in tables already. Of one that was just read, only the uses text counts.
void MergeBuiltInTable(NodeList<QIVDatabaseInfo>& tables) {
    const int last = tables.Count() - 1;
    const auto builtIn = std::ranges::find_if(tables, [&](const QIVDatabaseInfo& table) {
        return table.builtIn && table.name == tables[last].name;
    });
    if (builtIn != tables.end()) {
        builtIn->uses = tables[last].uses;
        tables.TakeAt(last);
    }
}

// An export names every table of its background, in their order, and so the three built-in ones that cannot
// be deleted. Such a file gets back the tables that it names, in its order: a built-in table that it leaves
// out had been deleted. Files that lack one of the three keep the built-in tables of a new background.
void FollowExportedTables(NodeList<QIVDatabaseInfo>& tables, const std::vector<std::string>& named) {
    const auto isNamed = [&named](std::string_view name) {
        return std::ranges::find(named, name) != named.end();
    };
    const bool isExport = std::ranges::all_of(tables, [&](const QIVDatabaseInfo& table) {
        return !table.builtIn || table.deletable || isNamed(table.name);
    });
    if (!isExport) {
        return;
    }
    std::vector<std::unique_ptr<QIVStageTreeItem>> old;
    while (!tables.IsEmpty()) {
        old.push_back(tables.TakeAt(0));
    }
    for (const std::string& name : named) {
        const auto found = std::ranges::find_if(old, [&name](const std::unique_ptr<QIVStageTreeItem>& table) {
            return table && static_cast<const QIVDatabaseInfo&>(*table).name == name;
        });
        if (found != old.end()) {
            tables.Append(std::move(*found));
        }
    }
    // Tables of an earlier background block stay; only built-in ones are dropped.
    for (std::unique_ptr<QIVStageTreeItem>& table : old) {
        if (table && !static_cast<const QIVDatabaseInfo&>(*table).builtIn) {
            tables.Append(std::move(table));
        }
    }
}

// While a treatment repeats itself its general parameters are shifted, so the table's own counts are written.
void DescribeCounts(TextBlock& block, CPGXGameParam& treatment) {
    CGenParam& parameters = treatment.GetGenParam();
    // A count beyond its limit is refused on its own line.
    const auto describe = [&](std::string_view keyword, int written, int& read) {
        if (block.Integer(keyword, written)) {
            read = written;
            if (const std::optional<std::string_view> error = FindCountBeyondLimit(parameters)) {
                block.In().ReportError(*error);
            }
        }
    };
    describe("numsubjects", treatment.GetNumSubjects(), parameters.numSubjects);
    block.Integer("numgroups", parameters.numGroups);
    describe("numpracticeperiods", treatment.GetNumPracticePeriods(), parameters.numPracticePeriods);
    describe("numactualperiods", treatment.GetNumActualPeriods(), parameters.numActualPeriods);
}

void FlagThatIsOnlyWritten(TextBlock& block, std::string_view keyword, bool value) {
    block.Flag(keyword, value);
}

void DescribeGeneralParameters(TextBlock& block, CGenParam& parameters) {
    block.Real("exchangerate", parameters.exchangeRate);
    block.Real("startendowment", parameters.startEndowment);
    block.Real("showupfee", parameters.showUpFee);
    block.Flag("noAutoscope", parameters.noAutoscope);
    // These two are on in every document that was read, in whatever format.
    FlagThatIsOnlyWritten(block, "v2IntegerVars", parameters.v2IntegerVars);
    FlagThatIsOnlyWritten(block, "v2BooleanVars", parameters.v2BooleanVars);
    block.Flag("firstBoxesOnTop", parameters.firstBoxesOnTop);
}

void DescribeBancruptRules(TextBlock& block, QIVBancruptRules& rules) {
    block.Lines("showupfeeawaytext", rules.showUpFeeAwayText, IfEmpty::Written);
    block.Lines("showupfeeawayyestext", rules.showUpFeeAwayYesText, IfEmpty::Written);
    block.Lines("showupfeeawaynotext", rules.showUpFeeAwayNoText, IfEmpty::Written);
    block.Lines("moneyawaytext", rules.moneyAwayText, IfEmpty::Written);
    block.Lines("moneyawayyestext", rules.moneyAwayYesText, IfEmpty::Written);
    block.Lines("moneyawaynotext", rules.moneyAwayNoText, IfEmpty::Written);
    block.Lines("bancruptwaittext", rules.bancruptWaitText, IfEmpty::Written);
    // Older files have these two, which mean nothing any more.
    for (const std::string_view keyword : {"showupfeeawayautoout", "moneyawayautoout"}) {
        if (block.Takes(keyword)) {
            block.In().ReadBoolOption(keyword);
        }
    }
}

void DescribeStages(TextBlock& block, CPGXGenParam& background) {
    if (block.Children(background.stages) && background.stages.Count() > kMaxStages) {
        block.In().ReportError(fmt::format("A treatment cannot have more than {} stages.", kMaxStages));
    }
}

// `tablesRead` collects the names of the tables that an import meets.
void DescribeBackground(TextBlock& block, CPGXGameParam& treatment, std::vector<std::string>& tablesRead) {
    CPGXGenParam& background = treatment.GetBackground();
    if (block.Children(background.tables)) {
        tablesRead.push_back(background.tables[background.tables.Count() - 1].name);
        MergeBuiltInTable(background.tables);
    }
    DescribeCounts(block, treatment);
    DescribeGeneralParameters(block, background);
    DescribeBancruptRules(block, background.bancruptRules);
    block.Children(background.programs);
    if (DescribeScreens(block, background.activeScreen, background.waitingScreen)) {
        block.In().ReportError("Unknown identifier: screen");
    }
    // Stages are written behind the background, but may also stand inside it.
    if (block.IsReading()) {
        DescribeStages(block, background);
    }
}

void ResizeParameterTable(QIVImportFile& in, CPGXGameParam& treatment) {
    if (const std::optional<std::string_view> error = FindCountError(treatment.GetGenParam())) {
        in.ReportError(*error);
    } else if (!treatment.CanSyncWithGenParam()) {
        in.ReportError("There are too many subjects and periods.");
    } else {
        treatment.SyncWithGenParam();
    }
}

void DescribeTreatment(TextBlock& block, CPGXGameParam& treatment) {
    std::vector<std::string> tablesRead;
    const auto describeBackground = [&](TextBlock& inner) {
        DescribeBackground(inner, treatment, tablesRead);
    };
    if (!block.IsReading()) {
        block.Out().WriteKeyword("background");
        block.Nested(describeBackground);
    } else if (block.Takes("background")) {
        block.In().ReadQuotedString();
        block.Nested(describeBackground);
        FollowExportedTables(treatment.GetBackground().tables, tablesRead);
        ResizeParameterTable(block.In(), treatment);
    }
    DescribeStages(block, treatment.GetBackground());
    DescribeParameterTable(block, treatment);
    if (const std::string* keyword = block.UnknownKeyword()) {
        block.In().ReportError("Unknown type: " + *keyword);
    }
}

}  // namespace

void WriteTreatmentText(QIVExportFile& out, const NodeFormats& formats, const CPGXGameParam& treatment,
                        std::string_view title) {
    out.WriteToken(kTreatmentKeyword);
    out.WriteQuoted(title);
    TextBlock::Write(out, formats, [&](TextBlock& block) { DescribeTreatment(block, ForExport(treatment)); });
}

std::unique_ptr<CPGXGameParam> ReadTreatmentText(QIVImportFile& in, const NodeFormats& formats) {
    auto treatment = std::make_unique<CPGXGameParam>();
    TextBlock::Read(in, formats, [&](TextBlock& block) { DescribeTreatment(block, *treatment); });
    if (in.HasFailed()) {
        return nullptr;
    }
    treatment->GetBackground().Number();
    return treatment;
}

}  // namespace murvel
