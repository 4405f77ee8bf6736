// What a subject sees while active in a stage, or while waiting after it.
#pragma once

#include <memory>
#include <vector>

#include "model/boxes/window.h"
#include "model/items/checker.h"
#include "model/tree/node_list.h"

namespace murvel {

class QIVScreen : public QIVStageTreeItem {
public:
    MURVEL_PERSISTENT("QIVScreen")

    explicit QIVScreen(bool active = true) : isActiveScreen(active) {}

    // Whether the background's screen of the same kind comes first.
    bool usesBackground = true;
    // Set by the owner and not stored. Assigning a screen copies it too.
    bool isActiveScreen;
    // Whether the request to decide is framed always, or never; with neither, when the screen has input.
    bool withAlertScreen = false;
    bool noAlertScreen = false;
    // In the order of placement.
    NodeList<QIVWindow> boxes;
    // Documents may hold some, but the editor adds none.
    NodeList<QIVChecker> checkers;

    // The contents of a new background's waiting screen and active screen.
    void ResetToTextBox();
    void ResetToHeaderBox();

    // The copy has no id.
    std::unique_ptr<QIVObject> CloneEmpty() const override;
    bool CanDelete() const override { return false; }
    bool CanContain(const QIVStageTreeItem& node) const override { return boxes.Accepts(node); }
    void EncloseProgram(ProgramScopes& scopes) const override;
    // A choice between buttons is input too.
    bool HasInput() const override;
    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&boxes, &checkers}; }
};

// Stores or loads the two screens of a stage or of the background.
void SerializeScreens(CVersionArchive& archive, QIVScreen& activeScreen, QIVScreen& waitingScreen);

}  // namespace murvel
