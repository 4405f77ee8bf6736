// A builder for each kind of box. Each adds the controls of the builder's current box.
#pragma once

#include "client/screen/boxes/box_builder.h"
#include "model/boxes/chatterbox.h"
#include "model/boxes/contract_boxes.h"
#include "model/boxes/item_boxes.h"
#include "model/boxes/plain_boxes.h"

namespace murvel {

// plain_boxes.cpp
void CreateHeaderBox(BoxBuilder& builder, const QIVHeaderWindow& box);
void CreateHelpBox(BoxBuilder& builder, const QIVHelpWindow& box);
void CreateMessageBox(BoxBuilder& builder, const QIVMessageWindow& box);
void CreateCalculatorBox(BoxBuilder& builder);
void CreateChatBox(BoxBuilder& builder, const QIVChatterbox& box);
void CreateCustomBox(BoxBuilder& builder, CustomBoxFactory* factory);

// item_boxes.cpp
void CreateStandardBox(BoxBuilder& builder, const QIVDialogWindow& box);
void CreateGridBox(BoxBuilder& builder, const QIVGridWindow& box);
void CreateHistoryBox(BoxBuilder& builder, const QIVHistoryWindow& box);

// contract_boxes.cpp
void CreateMakeContractBox(BoxBuilder& builder, const QIVMakeContractWindow& box);
void CreateShowContractBox(BoxBuilder& builder, const QIVShowContractWindow& box);

// bancrupt_screen.cpp. It takes the place of all boxes.
void CreateBancruptScreen(BoxBuilder& builder);

}  // namespace murvel
