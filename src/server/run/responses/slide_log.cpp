#include "server/run/responses/slide_log.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "foundation/text/numbers.h"
#include "foundation/text/standard_names.h"
#include "model/boxes/slide_show.h"

namespace murvel {
namespace {

enum class LogCode : std::int32_t {
    NoGraphics = 3001,
    NoVsync = 3002,
    Delayed = 3011,
    Skipped = 3012,
    NotPresented = 3013,
};

enum class Parameter : std::size_t { SlideShow, Slide, SlideIndex, Delay };

// -1 for one that the report lacks.
int ParameterOf(const CGESM_Logging& report, Parameter parameter) {
    const auto index = static_cast<std::size_t>(parameter);
    return index < report.errorParams.size() ? report.errorParams[index] : -1;
}

// Empty for a number that names no node of that kind.
template <class Node>
std::string NameOf(const CPGXGenParam& background, int id) {
    const auto* node = background.FindNode<Node>(id);
    return node ? node->name : std::string();
}

std::string Describe(const CPGXGenParam& background, const CGESM_Logging& report) {
    const std::string show =
        "Slide show: " + NameOf<QIVSlideShowWindow>(background, ParameterOf(report, Parameter::SlideShow));
    const int slideID = ParameterOf(report, Parameter::Slide);
    const std::string slide = fmt::format(
        "Slide: {} ({})", slideID < 0 ? "end of slide show" : NameOf<SlideNode>(background, slideID),
        std::int64_t{ParameterOf(report, Parameter::SlideIndex)} + 1);

    switch (static_cast<LogCode>(report.errorCode)) {
    case LogCode::NoGraphics: return fmt::format("Graphics resource not available; {}.", show);
    case LogCode::NoVsync: return fmt::format("Vsync not supported; {}.", show);
    case LogCode::Delayed:
        return fmt::format("Delayed slide; {}; {}; Delay: {}.", show, slide,
                           ParameterOf(report, Parameter::Delay));
    case LogCode::Skipped: return fmt::format("Slide skipped; {}; {}.", show, slide);
    case LogCode::NotPresented: return fmt::format("Slide not presented; {}; {}.", show, slide);
    }
    return {};
}

}  // namespace

void AddLogRecord(const RunContext& run, const CPlayer& player, const CGESM_Logging& report) {
    CMultiVarTable& database = run.database;
    if (!database.FindTable(strLogfile)) {
        return;
    }
    const CPGXGenParam& background = run.Background();
    const auto set = [&](const CVarName& variable, int number) {
        database.SetValue(variable, background.MakeInteger(number));
    };
    database.SetScope(strLogfile, database.AddRecord(strLogfile));
    // In reals, since a client may name any period.
    set(strPeriod, ToInteger(1.0 + report.period - background.numPracticePeriods));
    set(strSubject, player.GetIndex() + 1);
    set(strErrorCode, report.errorCode);
    database.SetValue(strErrorMessage, CValueString(Describe(background, report)));
    int number = 0;
    for (const int parameter : report.errorParams) {
        set(ErrorParamName(++number), parameter);
    }
    run.session.Tables().UpdateTablesFromDatabase();
}

}  // namespace murvel
