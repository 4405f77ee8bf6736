// The variables that record how many seconds were left when a button was pressed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/boxes/item_boxes.h"

namespace murvel {

struct ButtonTimeVariable {
    std::string table;
    std::string name;

    bool operator==(const ButtonTimeVariable&) const = default;
};

// Such as "TimeOKOfferOK" in "subjects", or "TimeBuyMarketBidsMake" in the box's table. The buttons of a bare
// QIVContractWorkWindow have none.
std::optional<ButtonTimeVariable> GetButtonTimeVariable(std::string_view stageName, const BoxWithButtons& box,
                                                        const QIVContractButton& button);

// The name that it gives a cancel button, whatever the box.
std::string GetCancelTimeVariable(std::string_view stageName, const QIVContractButton& button);

// For every button of the box and of the boxes in it.
void DeclareButtonTimeVariables(CMultiVarTable& context, std::string_view stageName, const QIVWindow& box);

}  // namespace murvel
