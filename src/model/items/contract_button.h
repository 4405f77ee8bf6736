// A button of a standard, grid or contract box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/items/response_actions.h"

namespace murvel {

class QIVContractButton : public QIVStageTreeItem, public ResponseActions {
public:
    MURVEL_PERSISTENT("QIVContractButton")

    // "_" is not shown.
    std::string caption = "OK";
    // In a contract box: a cancel button.
    bool noRecordMadeOrSelected = false;
    bool clearInputAfterOk = false;
    // With neither of these two, the kind of box and of stage decides.
    bool terminateStage = false;
    bool doNotTerminateStage = false;
    bool specialButtonColor = false;
    // Red + 256 * green + 65536 * blue.
    std::int32_t buttonColor = 0;

    bool IsVisible() const;

    int CountVisibleEndingButtons() const override { return IsVisible() && !doNotTerminateStage ? 1 : 0; }
    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&checkers, &programs}; }
};

}  // namespace murvel
