// Everything that one screen consists of. The box builders fill it, and CPGXView drives it.
#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "client/screen/boxes/chat_list.h"
#include "client/screen/boxes/contract_list.h"
#include "client/screen/boxes/header_clock.h"
#include "client/screen/boxes/window_info.h"
#include "client/screen/control_list.h"
#include "client/screen/entries/screen_items.h"
#include "client/screen/responses.h"
#include "client/screen/screen_context.h"

namespace murvel {

// The controls' actions point into it, so it stays where it is, and its lists grow only at their ends.
struct ScreenParts {
    ScreenParts(ScreenHost& host, std::shared_ptr<const CPGXGenParam> background)
        : context(host, std::move(background), controls) {}
    ScreenParts(const ScreenParts&) = delete;
    ScreenParts& operator=(const ScreenParts&) = delete;

    ControlList controls;
    ScreenContext context;
    ScreenItems items;
    ScreenResponses responses{context, controls, items};
    // In the order in which their controls are made.
    std::deque<QIVWindowInfo> boxes;
    std::deque<ContractList> contractLists;
    std::vector<ChatList> chatLists;
    HeaderClock clock;
    ControlId messageZone = kNoControl;
    std::string_view titleMark;
};

}  // namespace murvel
