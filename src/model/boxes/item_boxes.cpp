#include "model/boxes/item_boxes.h"

#include <string>
#include <utility>

#include "model/stored_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithGridButton = 5;
constexpr int kFirstVersionWithButtonList = 8;
constexpr int kFirstVersionWithCurrentPeriodFlag = 17;

}  // namespace

QIVInfoItemGroupWindow::QIVInfoItemGroupWindow() {
    name = "content";
}

void QIVInfoItemGroupWindow::Serialize(CVersionArchive& archive) {
    QIVWindow::Serialize(archive);
    items.Serialize(archive);
}

QIVHistoryWindow::QIVHistoryWindow() {
    name = "History";
    DockAtBottom("30 %");
}

void QIVHistoryWindow::Serialize(CVersionArchive& archive) {
    QIVInfoItemGroupWindow::Serialize(archive);
    if (archive.GetVersion() >= kFirstVersionWithCurrentPeriodFlag) {
        SerializeWord(archive, showCurrentPeriod);
    }
}

void BoxWithButtons::SerializeItems(CVersionArchive& archive) {
    QIVWindow::Serialize(archive);
    items.Serialize(archive);
}

void BoxWithButtons::SerializeButtons(CVersionArchive& archive) {
    buttons.Serialize(archive);
    archive.Enum32(buttonPosition);
    archive.Enum32(buttonSequence);
    if (archive.IsLoading() && buttonSequence != ButtonSequence::Horizontal) {
        buttonSequence = ButtonSequence::Vertical;
    }
}

void QIVItemButtonWindow::Serialize(CVersionArchive& archive) {
    SerializeItems(archive);
    SerializeButtons(archive);
}

void QIVItemButtonWindow::ReadButtonFromCaption(CVersionArchive& archive) {
    if (std::string caption = archive.ReadText(); !caption.empty()) {
        buttons.AddNew().caption = std::move(caption);
    }
}

QIVDialogWindow::QIVDialogWindow() {
    name = "Standard";
}

void QIVDialogWindow::Serialize(CVersionArchive& archive) {
    SerializeItems(archive);
    if (archive.GetVersion() >= kFirstVersionWithButtonList) {
        SerializeButtons(archive);
    } else {
        ReadButtonFromCaption(archive);
    }
}

QIVGridWindow::QIVGridWindow() {
    name = "Grid";
}

void QIVGridWindow::Serialize(CVersionArchive& archive) {
    const int version = archive.GetVersion();
    SerializeItems(archive);
    if (version >= kFirstVersionWithButtonList) {
        SerializeButtons(archive);
    }
    archive.Int32(numRows);
    archive.Int32(numColumns);
    SerializeReal(archive, firstColumnWidth);
    SerializeReal(archive, firstRowHeight);
    for (bool* flag : {&fieldsInRows, &inFieldLabelsAllowed, &firstRowIsLabel, &firstColumnIsLabel,
                       &labelSeparators, &rowSeparators, &columnSeparators}) {
        SerializeWord(archive, *flag);
    }
    if (version >= kFirstVersionWithGridButton && version < kFirstVersionWithButtonList) {
        ReadButtonFromCaption(archive);
    }
}

}  // namespace murvel
