#include "model/boxes/button_time.h"

#include <fmt/format.h>

#include "calc/context/guards.h"
#include "foundation/text/text.h"
#include "model/boxes/container_window.h"
#include "model/boxes/contract_boxes.h"

namespace murvel {
namespace {

std::string TimeVariable(std::string_view stageName, const QIVContractButton& button,
                         std::string_view ending) {
    return MakeIdentifier(fmt::format("Time {} {}{}", button.caption, stageName, ending));
}

}  // namespace

std::string GetCancelTimeVariable(std::string_view stageName, const QIVContractButton& button) {
    return TimeVariable(stageName, button, "Cancel");
}

std::optional<ButtonTimeVariable> GetButtonTimeVariable(std::string_view stageName, const BoxWithButtons& box,
                                                        const QIVContractButton& button) {
    const auto named = [&](const std::string& table, const std::string& ending) {
        return ButtonTimeVariable{table, TimeVariable(stageName, button, ending)};
    };
    if (button.noRecordMadeOrSelected) {
        return ButtonTimeVariable{strSubjects, GetCancelTimeVariable(stageName, button)};
    }
    const auto* contractBox = NodeAs<QIVContractWorkWindow>(&box);
    if (contractBox && !contractBox->table.empty()) {
        if (NodeAs<QIVMakeContractWindow>(&box)) {
            return named(contractBox->table, " " + box.name + "Make");
        }
        const auto* listBox = NodeAs<QIVShowContractWindow>(&box);
        if (!listBox) {
            return std::nullopt;
        }
        if (listBox->tableLayout == TableLayout::List) {
            return named(contractBox->table, " " + box.name + "Select");
        }
    }
    return named(strSubjects, "OK");
}

void DeclareButtonTimeVariables(CMultiVarTable& context, std::string_view stageName, const QIVWindow& box) {
    if (const auto* container = NodeAs<QIVContainerWindow>(&box)) {
        for (const QIVWindow& inner : container->boxes) {
            DeclareButtonTimeVariables(context, stageName, inner);
        }
    } else if (const auto* withButtons = NodeAs<BoxWithButtons>(&box)) {
        for (const QIVContractButton& button : withButtons->buttons) {
            if (const auto variable = GetButtonTimeVariable(stageName, *withButtons, button)) {
                const CScopeCloser record(context, variable->table, 0);
                context.SetValue(variable->name, CValueReal());
            }
        }
    }
}

}  // namespace murvel
