// What a subject is asked whose balance falls below zero. An empty question is not asked: its one answer that
// is not empty is taken.
#pragma once

#include <string>

namespace murvel {

class CVersionArchive;

struct QIVBancruptRules {
    // With the texts of the current language.
    QIVBancruptRules();

    // Whether to invest the show-up fee.
    std::string showUpFeeAwayText;
    std::string showUpFeeAwayYesText;
    std::string showUpFeeAwayNoText;
    // Whether to go on although the fee does not cover the loss.
    std::string moneyAwayText;
    std::string moneyAwayYesText;
    std::string moneyAwayNoText;
    // Shown until the experimenter has decided.
    std::string bancruptWaitText;

    // Shows what is wrong, if anything.
    bool Check() const;
    void Serialize(CVersionArchive& archive);

    bool operator==(const QIVBancruptRules&) const = default;
};

}  // namespace murvel
