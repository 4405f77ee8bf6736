/*
 * Fills, copies and stores the two kinds of screen that a stage or the background owns. Which kind
 * a screen is does not get stored, so SerializeScreens sets it again on loading.
 */
#include "model/treatment/screen.h"

#include "foundation/app/app.h"
#include "model/boxes/item_boxes.h"
#include "model/boxes/plain_boxes.h"
#include "model/programs/program.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithCheckers = 3;
constexpr int kFirstVersionWithAlertFlags = 24;

}  // namespace

void QIVScreen::ResetToTextBox() {
    DeleteChildren();
    auto& box = boxes.AddNew<QIVDialogWindow>();
    box.name = "Text";
    box.items.AddNew().label = GetTheApp().GetText(TextId::PleaseWait);
}

void QIVScreen::ResetToHeaderBox() {
    boxes.Clear();
    boxes.AddNew<QIVHeaderWindow>();
}

// Copies the flags but neither boxes nor checkers; the caller gets an empty screen of the same
// kind.
std::unique_ptr<QIVObject> QIVScreen::CloneEmpty() const {
    auto copy = std::make_unique<QIVScreen>(isActiveScreen);
    copy->usesBackground = usesBackground;
    copy->withAlertScreen = withAlertScreen;
    copy->noAlertScreen = noAlertScreen;
    return copy;
}

void QIVScreen::EncloseProgram(ProgramScopes& scopes) const {
    scopes.EnterScreen();
}

// A single button leaves nothing to choose, so it does not count as input by itself. Two visible
// ones do, which also keeps a stage with TimeoutType::IfNoInput from timing out.
bool QIVScreen::HasInput() const {
    return QIVStageTreeItem::HasInput() || CountVisibleEndingButtons() > 1;
}

void QIVScreen::Serialize(CVersionArchive& archive) {
    SerializeWord(archive, usesBackground);
    if (archive.GetVersion() >= kFirstVersionWithAlertFlags) {
        SerializeWord(archive, withAlertScreen);
        SerializeWord(archive, noAlertScreen);
    }
    boxes.Serialize(archive);
    if (archive.GetVersion() >= kFirstVersionWithCheckers) {
        checkers.Serialize(archive);
    }
}

void SerializeScreens(CVersionArchive& archive, QIVScreen& activeScreen, QIVScreen& waitingScreen) {
    // Fresh screens clear old contents and give the flags their defaults, which documents before
    // version 24 do not overwrite.
    if (archive.IsLoading()) {
        activeScreen = QIVScreen(true);
        waitingScreen = QIVScreen(false);
    }
    activeScreen.Serialize(archive);
    waitingScreen.Serialize(archive);
}

}  // namespace murvel
