// The root of a treatment: the parameter table and the background.
#pragma once

#include "model/parameters/game_param.h"
#include "model/treatment/background.h"

namespace murvel {

// Final, and never deleted through its base, whose destructor is protected.
class CPGXGameParam final : public CGameParam {  // NOLINT(cppcoreguidelines-virtual-class-destructor)
public:
    // One subject, one period and no stage.
    CPGXGameParam();

    CPGXGenParam& GetBackground() { return m_background; }
    const CPGXGenParam& GetBackground() const { return m_background; }
    CGenParam& GetGenParam() override { return m_background; }
    const CGenParam& GetGenParam() const override { return m_background; }

    // Begins the period of that row: readies the tables, sets the groups, and runs the programs of the
    // background, of the cells and roles, and of the row. Call BuildRunTimeTables once before.
    void RunPeriodPrograms(int row, CMultiVarTable& context, ProgramHost& host) const;

    // Storing brings the table into line with the general parameters first, loading afterwards.
    void Serialize(CVersionArchive& archive) { SerializeParameters(archive); }

private:
    CPGXGenParam m_background;
};

}  // namespace murvel
