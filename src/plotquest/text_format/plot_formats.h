// The text formats of the plot box and its items.
#pragma once

#include "model/text_format/node_format.h"

namespace murvel {

void AddPlotFormats(NodeFormats& formats);

}  // namespace murvel
