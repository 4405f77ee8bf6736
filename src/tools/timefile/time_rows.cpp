/*
 * Reads a time file line by line and keeps the chosen subject's rows, with the time of each
 * measured from a common start. ReadSubjectRows splits the lines and passes them to a
 * RowCollector, whose Take sorts out the start trigger, the pulses before the first row and the
 * rows themselves. Moments are stored as read and become offsets only in Finish. One row that Take
 * cannot read makes the whole result nothing.
 */
#include "tools/timefile/time_rows.h"

#include <charconv>
#include <chrono>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "foundation/text/numbers.h"
#include "tools/data_files/data_lines.h"

namespace murvel {
namespace {

using Fields = std::span<const std::string_view>;

// The columns are known by position, whatever the header calls them.
enum Column : std::size_t {
    Treatment,
    Subject,
    ClientName,
    Period,
    Year,
    Month,
    Day,
    Hour,
    Minute,
    Second,
    Event,
    Parameters,
};

constexpr std::string_view kPulseEvent = "triggercount";

// The seconds stay apart from the minute, so that a difference keeps all their digits.
struct Moment {
    std::chrono::sys_time<std::chrono::minutes> minute;
    double second = 0;
};

template <typename Number>
std::optional<Number> ParseBetween(std::string_view text, Number lowest, Number highest) {
    Number value{};
    // from_chars stops at the first character that does not fit, so "12x" reads as 12, while a
    // leading blank or plus sign fails. A NaN fails both comparisons and is refused too.
    const bool parsed = std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
    return parsed && value >= lowest && value <= highest ? std::optional(value) : std::nullopt;
}

std::optional<Moment> ParseMoment(Fields fields) {
    // The type of the limits picks the type that is parsed: unsigned for month and day, as chrono
    // wants them, and double for the seconds.
    const auto year = ParseBetween(fields[Year], 0, 9999);
    const auto month = ParseBetween(fields[Month], 1U, 12U);
    const auto day = ParseBetween(fields[Day], 1U, 31U);
    const auto hour = ParseBetween(fields[Hour], 0, 23);
    const auto minute = ParseBetween(fields[Minute], 0, 59);
    const auto second = ParseBetween(fields[Second], 0.0, 61.0);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    const std::chrono::sys_days date(std::chrono::year(*year) / std::chrono::month(*month) /
                                     std::chrono::day(*day));
    return Moment{date + std::chrono::hours(*hour) + std::chrono::minutes(*minute), *second};
}

Milliseconds OffsetFrom(const Moment& start, const Moment& moment) {
    // From 10:59 and 58.5 seconds to 11:01 and 0.25 seconds this is 120 + 0.25 - 58.5 = 61.75
    // seconds, or 61750 milliseconds.
    const std::chrono::duration<double> minutesApart = moment.minute - start.minute;
    return RoundToMilliseconds(minutesApart.count() + moment.second - start.second);
}

class RowCollector {
public:
    explicit RowCollector(const RowSelection& selection) : m_selection(selection) {}

    // False for a row that cannot be read.
    bool Take(Fields fields) {
        // Everything up to the event must be there in every row. The parameters may be absent,
        // except in a pulse of the start treatment, where they decide whether it is the start
        // trigger.
        if (fields.size() <= Event) {
            return false;
        }
        const bool isPulse = fields[Event] == kPulseEvent;
        const bool mayStart = isPulse && fields[Treatment] == m_selection.startTreatment;
        if (mayStart && fields.size() <= Parameters) {
            return false;
        }
        const bool isStart = mayStart && fields[Parameters] == m_selection.startTrigger;
        const bool isTaken =
            fields[Treatment] == m_selection.treatment && fields[Subject] == m_selection.subject;
        // Counts only while no row has been taken. If the start trigger and two more pulses come
        // before the first row, the count is 3 and that row is not in it. If the first row is
        // itself the start trigger, it is both counted here and kept below.
        const bool isEarlierPulse = m_result.rows.empty() && (isStart || (isPulse && m_hasStart && !isTaken));
        // Rows that play no part leave before their time is parsed, so a bad time in them does no
        // harm.
        if (!isStart && !isTaken && !isEarlierPulse) {
            return true;
        }

        const std::optional<Moment> moment = ParseMoment(fields);
        if (!moment) {
            return false;
        }
        // A later row that matches the start trigger replaces the earlier start.
        if (isStart) {
            m_start = *moment;
            m_hasStart = true;
        }
        if (isEarlierPulse) {
            ++m_result.earlierPulses.count;
            m_lastEarlierPulse = *moment;
        }
        if (isTaken) {
            // The fields are copied into strings, as the views are refilled for the next line.
            // Rows and moments grow together, so that Finish can pair them by index.
            m_result.rows.push_back({.fields = {fields.begin(), fields.end()}});
            m_moments.push_back(*moment);
        }
        return true;
    }

    // The start trigger may come after any row, so the offsets wait until now.
    SubjectRows Finish(std::vector<std::string> columnNames) && {
        m_result.columnNames = std::move(columnNames);
        if (!m_moments.empty()) {
            // Rounding down to whole days gives the midnight, with 0 seconds by default. Without a
            // start trigger, a first row at 09:30:00 therefore gets the offset 34200000.
            const Moment midnight{std::chrono::floor<std::chrono::days>(m_moments.front().minute)};
            const Moment start = m_hasStart ? m_start : midnight;
            for (std::size_t row = 0; row < m_moments.size(); ++row) {
                m_result.rows[row].offset = OffsetFrom(start, m_moments[row]);
            }
            // A count above 0 implies that a start was found, so the offset is then measured from
            // the start trigger and not from midnight.
            m_result.earlierPulses.lastOffset =
                m_result.earlierPulses.count == 0 ? 0 : OffsetFrom(start, m_lastEarlierPulse);
        }
        return std::move(m_result);
    }

private:
    const RowSelection& m_selection;
    SubjectRows m_result;
    std::vector<Moment> m_moments;
    // Plain moments with a flag: the start trigger, and the last earlier pulse once one was counted.
    Moment m_start{};
    bool m_hasStart = false;
    Moment m_lastEarlierPulse{};
};

}  // namespace

const std::string& TimeRow::Period() const {
    // The qualifier is needed because inside this struct the method Period hides the enumerator of
    // that name. The same goes for Parameters.
    return fields[Column::Period];
}

bool TimeRow::IsPulse() const {
    return fields[Event] == kPulseEvent;
}

std::string TimeRow::Parameters() const {
    // Take lets rows without this column through, so the size must be checked before the access.
    return fields.size() > Column::Parameters ? fields[Column::Parameters] : "";
}

std::optional<SubjectRows> ReadSubjectRows(LineReader& file, const RowSelection& selection) {
    const std::optional<std::string_view> header = file.ReadLine();
    if (!header) {
        return std::nullopt;
    }
    std::vector<std::string_view> fields;
    SplitFields(*header, fields);
    // The names are copied before the loop reuses the fields for the rows.
    std::vector<std::string> columnNames(fields.begin(), fields.end());

    RowCollector collector(selection);
    while (const auto line = file.ReadLine()) {
        SplitFields(*line, fields);
        if (!collector.Take(fields)) {
            return std::nullopt;
        }
    }
    // Finish moves the result out of the collector, so it can be called only on one that is given
    // up, and only once.
    return std::move(collector).Finish(std::move(columnNames));
}

Milliseconds RoundToMilliseconds(double seconds) {
    constexpr double kTenthsPerMillisecond = 10;
    constexpr double kHalf = kTenthsPerMillisecond / 2;
    const double tenths = seconds * (kMillisecondsPerSecond * kTenthsPerMillisecond);
    // Adding 5 tenths, with the sign of the value, carries a half outwards: 0.0625 seconds is 625
    // tenths, which becomes 630 and so 63 milliseconds, and -0.0625 gives -63.
    return ToInteger<Milliseconds>((tenths + (seconds < 0 ? -kHalf : kHalf)) / kTenthsPerMillisecond);
}

}  // namespace murvel
