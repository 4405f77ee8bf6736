#include "model/parameters/gen_param.h"

#include "calc/values/value.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithBancruptRules = 11;
constexpr int kFirstVersionWithFirstBoxesOnTop = 18;
constexpr int kFirstVersionWithLanguageFlags = 31;
constexpr int kFirstVersionWithBoxOrderFlag = 35;

void SkipOldBancruptcySettings(CVersionArchive& archive) {
    archive.Reserved32(2);
    archive.ReservedText();
    archive.Reserved32();
    SerializeReservedWords(archive, 5);
}

}  // namespace

CValue CGenParam::MakeInteger(int number) const {
    if (v2IntegerVars) {
        return CValueReal(number);
    }
    return CValueInt(number);
}

CValue CGenParam::MakeBoolean(bool truth) const {
    if (v2BooleanVars) {
        return CValueReal(truth ? 1 : 0);
    }
    return CValueBoolean(truth);
}

void CGenParam::Serialize(CVersionArchive& archive) {
    CParam::Serialize(archive);
    for (int* count : {&numSubjects, &numGroups, &numPracticePeriods, &numActualPeriods}) {
        archive.Int32(*count);
    }
    for (double* amount : {&exchangeRate, &startEndowment, &showUpFee}) {
        SerializeReal(archive, *amount);
    }
    SerializeFlags(archive);
    if (archive.GetVersion() >= kFirstVersionWithBancruptRules) {
        bancruptRules.Serialize(archive);
    } else {
        SkipOldBancruptcySettings(archive);
    }
}

void CGenParam::SerializeFlags(CVersionArchive& archive) {
    const int version = archive.GetVersion();
    if (version >= kFirstVersionWithLanguageFlags) {
        archive.Flag32(noAutoscope);
        archive.Flag32(v2IntegerVars);
        archive.Flag32(v2BooleanVars);
    }
    if (archive.IsLoading()) {
        v2IntegerVars = v2BooleanVars = true;
    }
    if (version >= kFirstVersionWithBoxOrderFlag) {
        archive.Flag32(firstBoxesOnTop);
    } else {
        firstBoxesOnTop = version >= kFirstVersionWithFirstBoxesOnTop;
    }
}

}  // namespace murvel
