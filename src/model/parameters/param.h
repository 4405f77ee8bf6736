// The entries of the parameter table: the heads of its period rows and subject columns, and its cells. In a
// treatment each of them also has a program.
#pragma once

#include <string>

#include "calc/language/source_text.h"
#include "foundation/objects/object.h"

namespace murvel {

class CParam : public QIVObject {
public:
    MURVEL_PERSISTENT("CParam")

    // The name that the table shows.
    std::string text;

    void Serialize(CVersionArchive& archive) override;
};

class CPeriodParam : public CParam {
public:
    MURVEL_PERSISTENT("CPeriodParam")
};

class CPGXPeriodParam : public CPeriodParam {
public:
    MURVEL_PERSISTENT("CPGXPeriodParam")

    // Shown to the experimenter when the period begins.
    std::string prompt;
    ProgramText program;

    void Serialize(CVersionArchive& archive) override;
};

class CSubjectParam : public CParam {
public:
    MURVEL_PERSISTENT("CSubjectParam")

    int group = 1;

    void Serialize(CVersionArchive& archive) override;
};

class CPGXSubjectParam : public CSubjectParam {
public:
    MURVEL_PERSISTENT("CPGXSubjectParam")

    ProgramText program;

    void Serialize(CVersionArchive& archive) override;
};

class CRole : public CParam {
public:
    MURVEL_PERSISTENT("CRole")
    static constexpr int kNoIndex = -2;

    // The role's position among the roles.
    int index = kNoIndex;
    // The stored name of the class of its column's cells. Loading fails when no such class is registered.
    std::string cellClass{CPGXSubjectParam::kStoredName};

    void Serialize(CVersionArchive& archive) override;
};

class CPGXRole : public CRole {
public:
    MURVEL_PERSISTENT("CPGXRole")

    ProgramText program;

    void Serialize(CVersionArchive& archive) override;
};

}  // namespace murvel
