// The parameter table as a whole: the counts, period rows, roles and cells, kept consistent with each other
// and with the general parameters. Rows count from 0, practice periods first. An index outside the table
// throws std::out_of_range.
#pragma once

#include <cstdint>
#include <vector>

#include "model/parameters/gen_param.h"
#include "model/parameters/param_table.h"

namespace murvel {

class CGameParam {
public:
    // More than any laboratory needs, and little enough to fit in memory.
    static constexpr std::int64_t kMaxCells = 2'000'000;

    virtual CGenParam& GetGenParam() = 0;
    virtual const CGenParam& GetGenParam() const = 0;

    // The table's own counts, which a repetition does not shift.
    int GetNumSubjects() const { return static_cast<int>(m_roles.size()); }
    int GetNumPracticePeriods() const { return m_practicePeriods; }
    int GetNumActualPeriods() const { return GetNumPeriods() - m_practicePeriods; }
    int GetNumPeriods() const { return static_cast<int>(m_periods.size()); }

    // The number of a row's period: 1 for the first paid one, 0 and below for practice.
    int GetPeriodNumber(int row) const { return row - m_practicePeriods + 1; }

    // The references last until the table changes its size.
    CPGXPeriodParam& GetPeriodRow(int row) { return m_periods.at(row); }
    const CPGXPeriodParam& GetPeriodRow(int row) const { return m_periods.at(row); }
    CPGXRole& GetRole(int subject) { return m_roles.at(subject); }
    const CPGXRole& GetRole(int subject) const { return m_roles.at(subject); }
    CPGXSubjectParam& GetCell(int row, int subject) { return m_table.GetCell(row, subject); }
    const CPGXSubjectParam& GetCell(int row, int subject) const { return m_table.GetCell(row, subject); }

    // Resizing to follow the general parameters, which these leave alone. New cells copy a neighbour.

    // Whether the counts of the general parameters make a table, and one of bearable size. Ask before
    // following counts that come from a file or from the user.
    bool CanSyncWithGenParam(std::int64_t maxCells = kMaxCells) const;
    void SyncWithGenParam();
    void SetNumSubjects(int count);
    void SetNumPracticePeriods(int count);
    void SetNumActualPeriods(int count);

    // Editing. These write the new counts into the general parameters, and do nothing for a range outside
    // the table. New rows and roles copy a neighbour; new cells have the defaults.
    void InsertPeriods(int at, int count);
    void DeletePeriods(int at, int count);
    void InsertSubjects(int at, int count);
    void DeleteSubjects(int at, int count);

    // For a treatment that repeats itself: shifts the period counts of the general parameters, so that the
    // periods of the next round are all paid and are numbered on. The table and saved files do not change.
    void BeginRepetition();
    void EndRepetitions();
    bool IsRepeating() const { return m_repeatedPeriods != 0; }

    // Whether the group numbers allow a start. Shows one that is out of range, and asks about every group
    // without subjects.
    bool CheckGroups() const;

protected:
    CGameParam() = default;
    CGameParam(const CGameParam&) = default;
    CGameParam& operator=(const CGameParam&) = default;
    ~CGameParam() = default;

    // The stored form: the counts, the general parameters, then the rows, roles and cells.
    void SerializeParameters(CVersionArchive& archive);

private:
    void InsertEmptyRows(int at, int count, const CPGXPeriodParam& head);
    void InsertRowCopies(int at, int count, int modelRow);
    void DeleteRows(int at, int count);
    void DeleteColumns(int at, int count);
    void RenamePeriods();
    void RenameRoles();
    void RenumberRoles();
    void PublishPeriodCounts();
    bool CheckGroupsOfRow(int row) const;
    void SerializeContents(CVersionArchive& archive);

    std::vector<CPGXPeriodParam> m_periods;
    std::vector<CPGXRole> m_roles;
    CParamTable m_table;
    int m_practicePeriods = 0;
    // The periods of the earlier rounds, by which the general parameters are shifted.
    int m_repeatedPeriods = 0;
};

}  // namespace murvel
