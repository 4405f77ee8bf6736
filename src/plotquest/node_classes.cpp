/*
 * Registers the model's classes first, then the whole AllNodeClasses list, whose value serves only
 * to let RegisterAll deduce the types.
 */
#include "plotquest/node_classes.h"

#include "foundation/objects/class_registry.h"

namespace murvel {
namespace {

template <class... Classes>
void RegisterAll(NodeClasses<Classes...>) {
    RegisterClasses<Classes...>();
}

}  // namespace

void RegisterPlotQuestClasses() {
    RegisterModelClasses();
    RegisterAll(AllNodeClasses{});
}

}  // namespace murvel
