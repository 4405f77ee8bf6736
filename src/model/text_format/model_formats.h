// The text formats of the nodes of a treatment, except for plots.
#pragma once

#include <optional>
#include <string>

#include "model/boxes/window.h"
#include "model/items/response_actions.h"
#include "model/text_format/node_format.h"
#include "model/treatment/screen.h"

namespace murvel {

// Stages, tables, programs, items, buttons and checkers.
void AddStageFormats(NodeFormats& formats);
// Boxes and slides.
void AddBoxFormats(NodeFormats& formats);

// Parts of descriptions that several classes share.

// The entries that every box begins with.
void DescribeBox(TextBlock& block, QIVWindow& box);
void DescribeResponseActions(TextBlock& block, ResponseActions& actions);
// Returns the word behind "screen" if an import has met one that is neither "action" nor "wait".
std::optional<std::string> DescribeScreens(TextBlock& block, QIVScreen& activeScreen,
                                           QIVScreen& waitingScreen);

}  // namespace murvel
