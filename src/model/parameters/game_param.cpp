/*
 * Keeps the parameter table, with a row for each period and a column for each subject, in step
 * with the counts in the general parameters. SyncWithGenParam makes the table follow those counts,
 * while inserting and deleting change the table first and then write the counts back. Row heads in
 * m_periods and column heads in m_roles must change together with the table. A negative number of
 * practice periods is an offset, and m_repeatedPeriods is the share by which the general counts
 * differ from the table's during repetitions.
 */
#include "model/parameters/game_param.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/objects/archive.h"
#include "foundation/scope_guard.h"
#include "model/parameters/count_rules.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithoutRootEntry = 4;

// Leaves room for sums of period counts in 32 bits.
constexpr int kMaxPeriodNumber = 1'000'000'000;

// How many cells the general parameters of a file may ask for beyond those that the file brings along.
constexpr std::int64_t kMaxCellsAddedOnLoading = 100'000;

// Practice periods may be negative if the paid ones make up for it: -3 and 10 leave 7 rows, but -3
// and 2 are refused. The parameters have 64 bits so that the sum cannot overflow.
bool AreConsistentCounts(std::int64_t subjects, std::int64_t practicePeriods, std::int64_t actualPeriods) {
    return subjects >= 0 && actualPeriods >= 0 && actualPeriods <= kMaxPeriodNumber &&
           practicePeriods + actualPeriods >= 0;
}

bool IsRangeWithin(int at, int count, int size) {
    // Written with a subtraction, because at + count could overflow.
    return at >= 0 && count > 0 && count <= size - at;
}

// The entry at the place of an insertion, else the last one, else a new one.
template <class Entry>
Entry NeighbourOf(const std::vector<Entry>& entries, int at) {
    // With three entries, a place of 3 gives the entry at index 2.
    return entries.empty() ? Entry() : entries[std::min<std::size_t>(at, entries.size() - 1)];
}

template <class Entry>
void SerializeEntries(CVersionArchive& archive, std::vector<Entry>& entries) {
    archive.List(entries, [&archive](Entry& entry) {
        if (archive.IsStoring()) {
            WriteTaggedObject(archive, &entry);
        } else {
            entry = std::move(*ReadTaggedObject<Entry>(archive));
        }
    });
}

std::string RoleName(int subject) {
    return fmt::format("S {}", subject + 1);
}

bool AskToIgnoreEmptyGroup(int period, std::int64_t group) {
    return AskQuestion(
        fmt::format("Group without subjects: Period {}, group {}."
                    "\n\nIf this is a problem and therefore the treatment should not start, press 'Cancel'."
                    "\n\nIf that does not matter, press 'Ignore'.",
                    period, group),
        "Ignore", "Cancel");
}

}  // namespace

// Tells whether SyncWithGenParam can run without inconsistent counts or a table of more than
// maxCells cells. It changes nothing, so a caller can ask before the table grows.
bool CGameParam::CanSyncWithGenParam(std::int64_t maxCells) const {
    const CGenParam& general = GetGenParam();
    const std::int64_t practice = std::int64_t{general.numPracticePeriods} + m_repeatedPeriods;
    const std::int64_t actual = std::int64_t{general.numActualPeriods} - m_repeatedPeriods;
    if (!AreConsistentCounts(general.numSubjects, practice, actual)) {
        return false;
    }
    // The counts are followed one after the other, so the table may be larger on the way than in the end.
    const std::int64_t rowsOnTheWay =
        GetNumPeriods() + std::max<std::int64_t>(practice - m_practicePeriods, 0);
    // With 10 paid periods that become 2 and practice periods that rise from 0 to 5, the table has
    // 15 rows for a while and 7 at the end, so 15 is what counts.
    const std::int64_t rows = std::max({rowsOnTheWay, practice + actual, std::int64_t{1}});
    const std::int64_t columns = std::max({general.numSubjects, GetNumSubjects(), 1});
    // Dividing avoids the overflow that rows * columns could have. There is at least one column,
    // so the divisor is never 0.
    return rows <= maxCells / columns;
}

// Practice periods come before paid ones, because SetNumActualPeriods computes its rows from
// m_practicePeriods. The share of the repetitions is taken out again, the reverse of
// PublishPeriodCounts.
void CGameParam::SyncWithGenParam() {
    const CGenParam& general = GetGenParam();
    SetNumSubjects(general.numSubjects);
    SetNumPracticePeriods(general.numPracticePeriods + m_repeatedPeriods);
    SetNumActualPeriods(general.numActualPeriods - m_repeatedPeriods);
}

void CGameParam::SetNumSubjects(int count) {
    const int before = GetNumSubjects();
    if (count < before) {
        DeleteColumns(count, before - count);
    } else if (count > before) {
        m_table.InsertColumns(before, count - before);
        for (int subject = before; subject < count; ++subject) {
            m_roles.emplace_back().text = RoleName(subject);
            // New subjects take the parameters of the last one there was. A table that had no
            // subjects offers no column to copy.
            if (before > 0) {
                m_table.CopyColumn(before - 1, subject);
            }
        }
        RenumberRoles();
    }
}

// Changes the rows at the front of the table and leaves the general parameters alone. A count
// below 0 means that as many of the first paid periods are left out.
void CGameParam::SetNumPracticePeriods(int count) {
    const int before = m_practicePeriods;
    if (count == before) {
        return;
    }
    if (count >= 0 && before <= 0) {
        // An offset is given up without bringing its periods back.
        InsertEmptyRows(0, count, {});
    } else if (count > before) {
        // The last practice period is repeated, or the first period that the offset has left.
        InsertRowCopies(std::max(before, 0), count - before, std::max(before - 1, 0));
    } else if (GetNumActualPeriods() + count <= 0) {
        // The offset would leave no period, so the paid ones stay and are numbered from it.
        DeleteRows(0, std::max(before, 0));
    } else {
        // Going from 2 to -3 deletes five rows from the top: the two practice periods and the
        // first three paid ones.
        DeleteRows(std::max(count, 0), before - count);
    }
    m_practicePeriods = count;
    RenamePeriods();
}

void CGameParam::SetNumActualPeriods(int count) {
    const int rowsBefore = GetNumPeriods();
    // Rows are added or removed only at the end, so the practice periods in front are not touched
    // unless the new total cuts into them.
    const int rows = m_practicePeriods + count;
    if (rows == rowsBefore) {
        return;
    }
    if (rows < rowsBefore) {
        DeleteRows(rows, rowsBefore - rows);
    } else {
        InsertEmptyRows(rowsBefore, rows - rowsBefore, {});
        for (int row = rowsBefore; row < rows && rowsBefore > 0; ++row) {
            m_table.CopyRow(rowsBefore - 1, row);
        }
    }
    RenamePeriods();
}

void CGameParam::InsertPeriods(int at, int count) {
    if (count <= 0 || at < 0 || at > GetNumPeriods()) {
        return;
    }
    InsertEmptyRows(at, count, NeighbourOf(m_periods, at));
    // An insertion right behind the last practice period still counts as practice. Without
    // practice periods, or with an offset, the new rows are paid periods.
    if (m_practicePeriods > 0 && at <= m_practicePeriods) {
        m_practicePeriods += count;
    }
    PublishPeriodCounts();
    RenamePeriods();
}

void CGameParam::DeletePeriods(int at, int count) {
    if (!IsRangeWithin(at, count, GetNumPeriods())) {
        return;
    }
    DeleteRows(at, count);
    // Only the deleted rows that were practice periods are subtracted. With 3 practice periods,
    // deleting 4 rows from row 2 on takes away 1. An offset gives a negative difference, which is
    // clamped to 0 and so stays as it is.
    m_practicePeriods -= std::clamp(m_practicePeriods - at, 0, count);
    PublishPeriodCounts();
    RenamePeriods();
}

void CGameParam::InsertSubjects(int at, int count) {
    if (count <= 0 || at < 0 || at > GetNumSubjects()) {
        return;
    }
    m_table.InsertColumns(at, count);
    m_roles.insert(m_roles.begin() + at, count, NeighbourOf(m_roles, at));
    RenumberRoles();
    RenameRoles();
    // Written back so that the next SyncWithGenParam does not undo the insertion.
    GetGenParam().numSubjects = GetNumSubjects();
}

void CGameParam::DeleteSubjects(int at, int count) {
    if (!IsRangeWithin(at, count, GetNumSubjects())) {
        return;
    }
    DeleteColumns(at, count);
    RenameRoles();
    GetGenParam().numSubjects = GetNumSubjects();
}

void CGameParam::BeginRepetition() {
    // The table keeps its rows; only the published counts shift. With 2 practice and 10 paid
    // periods, the first repetition publishes -10 and 22, which is again 12 periods in all.
    m_repeatedPeriods += GetNumPeriods();
    PublishPeriodCounts();
}

void CGameParam::EndRepetitions() {
    m_repeatedPeriods = 0;
    PublishPeriodCounts();
}

void CGameParam::InsertEmptyRows(int at, int count, const CPGXPeriodParam& head) {
    m_periods.insert(m_periods.begin() + at, count, head);
    m_table.InsertRows(at, count);
}

void CGameParam::InsertRowCopies(int at, int count, int modelRow) {
    // Determined before the insertion, which changes the number of rows. An empty table has no row
    // to copy.
    const bool hasModel = modelRow < GetNumPeriods();
    InsertEmptyRows(at, count, NeighbourOf(m_periods, modelRow));
    for (int row = at; row < at + count && hasModel; ++row) {
        // A model at or behind the insertion has moved down by count rows.
        m_table.CopyRow(modelRow < at ? modelRow : modelRow + count, row);
    }
}

void CGameParam::DeleteRows(int at, int count) {
    m_periods.erase(m_periods.begin() + at, m_periods.begin() + at + count);
    m_table.DeleteRows(at, count);
}

void CGameParam::DeleteColumns(int at, int count) {
    m_roles.erase(m_roles.begin() + at, m_roles.begin() + at + count);
    m_table.DeleteColumns(at, count);
    // The indexes behind the gap are too high after the deletion, and each role's index must equal
    // its column.
    RenumberRoles();
}

void CGameParam::RenamePeriods() {
    for (int row = 0; row < GetNumPeriods(); ++row) {
        // Earlier names are overwritten. Under an offset no row is below m_practicePeriods, so
        // none is called a trial.
        m_periods[row].text =
            row < m_practicePeriods ? fmt::format("Trial {}", row + 1) : std::to_string(GetPeriodNumber(row));
    }
}

void CGameParam::RenameRoles() {
    for (int subject = 0; subject < GetNumSubjects(); ++subject) {
        m_roles[subject].text = RoleName(subject);
    }
}

void CGameParam::RenumberRoles() {
    for (int subject = 0; subject < GetNumSubjects(); ++subject) {
        m_roles[subject].index = subject;
    }
}

void CGameParam::PublishPeriodCounts() {
    GetGenParam().numPracticePeriods = GetNumPracticePeriods() - m_repeatedPeriods;
    GetGenParam().numActualPeriods = GetNumActualPeriods() + m_repeatedPeriods;
}

// Stops at the first period that has a bad group number or an empty group the user does not want
// to ignore.
bool CGameParam::CheckGroups() const {
    for (int row = 0; row < GetNumPeriods(); ++row) {
        if (!CheckGroupsOfRow(row)) {
            return false;
        }
    }
    return true;
}

bool CGameParam::CheckGroupsOfRow(int row) const {
    const int groupCount = GetGenParam().numGroups;
    const int period = GetPeriodNumber(row);
    std::set<std::int64_t> used;
    for (int subject = 0; subject < GetNumSubjects(); ++subject) {
        const int group = GetCell(row, subject).group;
        if (group > groupCount || group < 0) {
            ShowMessage(fmt::format("Group ID {}: Period {}, subject {}",
                                    group > groupCount ? "too high" : "below zero", period, subject + 1));
            return false;
        }
        used.insert(group);
    }
    // The groups may be numbered from 0 or from 1.
    const std::int64_t lastGroup = used.contains(0) ? groupCount - 1 : groupCount;
    for (std::int64_t group = 1; group <= lastGroup; ++group) {
        if (!used.contains(group) && !AskToIgnoreEmptyGroup(period, group)) {
            return false;
        }
    }
    return true;
}

void CGameParam::SerializeParameters(CVersionArchive& archive) {
    if (archive.IsLoading()) {
        // Loaded counts are the table's own, so a repetition from before must not be added to
        // them.
        m_repeatedPeriods = 0;
        SerializeContents(archive);
        RenumberRoles();
        // The general parameters are stored apart from the table and may ask for a larger one.
        // What they may add is limited in relation to the loaded cells, and this is checked before
        // SyncWithGenParam allocates anything.
        const std::int64_t storedCells = std::int64_t{GetNumPeriods()} * GetNumSubjects();
        archive.Require(CanSyncWithGenParam(storedCells + kMaxCellsAddedOnLoading) &&
                        !FindCountBeyondLimit(GetGenParam()));
        SyncWithGenParam();
        return;
    }
    // Brings in changes of the general parameters that the table has not followed yet. If they do
    // not fit, the table is stored as it is.
    if (CanSyncWithGenParam()) {
        SyncWithGenParam();
    }
    // A file gets the table's own counts, also during a repetition.
    CGenParam& general = GetGenParam();
    // These put the table's counts into the general parameters for the time of storing; the former
    // values come back at the end of the scope.
    const ScopedValue subjects(general.numSubjects, GetNumSubjects());
    const ScopedValue practice(general.numPracticePeriods, GetNumPracticePeriods());
    const ScopedValue actual(general.numActualPeriods, GetNumActualPeriods());
    SerializeContents(archive);
}

// One order of steps serves loading and storing. The counts come first and are checked before
// anything is built on them.
void CGameParam::SerializeContents(CVersionArchive& archive) {
    int subjects = GetNumSubjects();
    int actualPeriods = GetNumActualPeriods();
    archive.Int32(subjects);
    archive.Int32(m_practicePeriods);
    archive.Int32(actualPeriods);
    archive.Require(AreConsistentCounts(subjects, m_practicePeriods, actualPeriods));
    if (archive.GetVersion() < kFirstVersionWithoutRootEntry) {
        archive.ReservedText();
        // The entry in older data is read into a temporary and dropped, only to reach what follows
        // it.
        CPGXSubjectParam().Serialize(archive);
    }
    GetGenParam().Serialize(archive);
    SerializeEntries(archive, m_periods);
    SerializeEntries(archive, m_roles);
    // The lists carry lengths of their own. They must agree with the counts before the table is
    // read, because its size is taken from them.
    archive.Require(std::int64_t{m_practicePeriods} + actualPeriods == GetNumPeriods() &&
                    subjects == GetNumSubjects());
    m_table.Serialize(archive, GetNumPeriods(), subjects);
}

}  // namespace murvel
