// Chooses the treatment's screens for a client state, places their boxes and has their controls made.
#pragma once

#include "client/screen/pgx_view.h"

namespace murvel {

void BuildScreen(ScreenParts& parts, const ScreenSetup& setup);

// Brings lists, custom boxes and the display conditions up to date.
void RefreshBoxes(ScreenParts& parts, CMultiVarTable& tables);

}  // namespace murvel
