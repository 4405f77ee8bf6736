// The boxes that show items of the subject's own record: the history, standard and grid boxes.
#pragma once

#include <cstdint>
#include <vector>

#include "model/boxes/window.h"
#include "model/items/contract_button.h"
#include "model/items/info_item.h"
#include "model/tree/node_list.h"

namespace murvel {

// A loaded box keeps a number that is none of these.
enum class ButtonPosition : std::int32_t {
    TopLeft = 0,
    TopMiddle = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleMiddle = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomMiddle = 7,
    BottomRight = 8,
};

// Any number but 0 loads as Vertical.
enum class ButtonSequence : std::int32_t { Horizontal = 0, Vertical = 1 };

class QIVInfoItemGroupWindow : public QIVWindow {
public:
    MURVEL_PERSISTENT("QIVInfoItemGroupWindow")
    QIVInfoItemGroupWindow();

    NodeList<QIVInfoItem> items;

    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&items}; }
};

// One row for each past period.
class QIVHistoryWindow : public QIVInfoItemGroupWindow {
public:
    MURVEL_PERSISTENT("QIVHistoryWindow")
    QIVHistoryWindow();

    bool showCurrentPeriod = true;

    void Serialize(CVersionArchive& archive) override;
};

// What the standard and grid boxes have in common with the contract boxes.
class BoxWithButtons : public QIVWindow {
public:
    NodeList<QIVInfoItem> items;
    NodeList<QIVContractButton> buttons;
    ButtonPosition buttonPosition = ButtonPosition::BottomRight;
    ButtonSequence buttonSequence = ButtonSequence::Horizontal;

protected:
    BoxWithButtons() = default;

    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&items, &buttons}; }
    // The box itself and its items; then the buttons with their position and sequence.
    void SerializeItems(CVersionArchive& archive);
    void SerializeButtons(CVersionArchive& archive);
};

class QIVItemButtonWindow : public BoxWithButtons {
public:
    MURVEL_PERSISTENT("QIVItemButtonWindow")

    void Serialize(CVersionArchive& archive) override;

protected:
    // The oldest documents hold one button, as its caption.
    void ReadButtonFromCaption(CVersionArchive& archive);
};

// The standard box.
class QIVDialogWindow : public QIVItemButtonWindow {
public:
    MURVEL_PERSISTENT("QIVDialogWindow")
    QIVDialogWindow();

    void Serialize(CVersionArchive& archive) override;
};

class QIVGridWindow : public QIVItemButtonWindow {
public:
    MURVEL_PERSISTENT("QIVGridWindow")
    QIVGridWindow();

    int numRows = 1;
    int numColumns = 1;
    // In per cent of the other columns and rows.
    double firstColumnWidth = 100;
    double firstRowHeight = 100;
    bool fieldsInRows = false;
    bool inFieldLabelsAllowed = false;
    bool firstRowIsLabel = false;
    bool firstColumnIsLabel = false;
    bool labelSeparators = false;
    bool rowSeparators = false;
    bool columnSeparators = false;

    void Serialize(CVersionArchive& archive) override;
};

}  // namespace murvel
