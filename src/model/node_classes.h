// All node classes of the model, for visitors and for the class registry.
#pragma once

#include "model/boxes/chatterbox.h"
#include "model/boxes/container_window.h"
#include "model/boxes/contract_boxes.h"
#include "model/boxes/item_boxes.h"
#include "model/boxes/plain_boxes.h"
#include "model/boxes/slide_show.h"
#include "model/items/checker.h"
#include "model/items/contract_button.h"
#include "model/items/info_item.h"
#include "model/programs/external_program.h"
#include "model/programs/program.h"
#include "model/programs/table_transfer.h"
#include "model/treatment/database_info.h"
#include "model/treatment/screen.h"
#include "model/treatment/stage.h"
#include "model/tree/node_visitor.h"

namespace murvel {

using ModelNodeClasses =
    NodeClasses<QIVInfoItem, QIVContractButton, QIVChecker, QIVProgram, QIVScreen, QIVStage, QIVDialogWindow,
                QIVGridWindow, QIVItemButtonWindow, QIVHistoryWindow, QIVInfoItemGroupWindow,
                QIVMakeContractWindow, QIVShowContractWindow, QIVContractWorkWindow, QIVContainerWindow,
                QIVHeaderWindow, QIVHelpWindow, QIVMessageWindow, QIVButtonWindow, QIVMultimediaWindow,
                QIVChatterbox, QIVSlideShowWindow, QIVWindow, QIVSlideSequence, QIVSlide, QIVExternalProgram,
                QIVTableLoader, QIVTableDumper, QIVDatabaseInfo>;

// The nodes, the background and the entries of the parameter table.
void RegisterModelClasses();

}  // namespace murvel
