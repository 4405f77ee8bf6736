// Read by the layer check only: a source that includes a header of the model in angle brackets.
#include <string>

#include <model/tree/stage_tree_item.h>
