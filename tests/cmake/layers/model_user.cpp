// Read by the layer check only: a source that includes a header of the model.
#include "foundation/objects/archive.h"
#include "model/tree/stage_tree_item.h"
