/*
 * Tells whether the button is shown and moves its fields to and from an archive. Data older than
 * version 13 has no clearInputAfterOk, and data older than 18 stops before the stage and color
 * fields.
 */
#include "model/items/contract_button.h"

#include "model/stored_fields.h"
#include "model/tree/input_variables.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithClearing = 13;
constexpr int kFirstVersionWithLeavingAndColor = 18;

}  // namespace

bool QIVContractButton::IsVisible() const {
    // Only this mark hides the button; an empty caption still counts as visible.
    return caption != kNothingMark;
}

void QIVContractButton::Serialize(CVersionArchive& archive) {
    archive.Flag32(noRecordMadeOrSelected);
    archive.Text(caption);
    SerializeActions(archive);
    if (archive.GetVersion() >= kFirstVersionWithClearing) {
        SerializeWord(archive, clearInputAfterOk);
    }
    if (archive.GetVersion() < kFirstVersionWithLeavingAndColor) {
        // The old data has no field for this, so a cancel button keeps the stage open.
        doNotTerminateStage = noRecordMadeOrSelected;
        return;
    }
    SerializeWord(archive, terminateStage);
    SerializeWord(archive, doNotTerminateStage);
    SerializeWord(archive, specialButtonColor);
    archive.Int32(buttonColor);
    archive.Reserved32();
    archive.ReservedText();
}

}  // namespace murvel
