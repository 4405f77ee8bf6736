// The general parameters of a treatment.
#pragma once

#include "model/parameters/bancrupt_rules.h"
#include "model/parameters/param.h"

namespace murvel {

class CGenParam : public CParam {
public:
    MURVEL_PERSISTENT("CGenParam")

    int numSubjects = 1;
    int numGroups = 1;
    // A negative number leaves out that many of the first paid periods.
    int numPracticePeriods = 0;
    int numActualPeriods = 1;
    double exchangeRate = 1;
    double startEndowment = 0;
    double showUpFee = 0;
    // The built-in integers and truth values are reals. Loading sets both, whatever was stored.
    bool v2IntegerVars = true;
    bool v2BooleanVars = true;
    bool firstBoxesOnTop = false;
    bool noAutoscope = false;
    QIVBancruptRules bancruptRules;

    // A value for a built-in variable, of the type that the two flags above ask for.
    CValue MakeInteger(int number) const;
    CValue MakeBoolean(bool truth) const;

    void Serialize(CVersionArchive& archive) override;

private:
    void SerializeFlags(CVersionArchive& archive);
};

}  // namespace murvel
