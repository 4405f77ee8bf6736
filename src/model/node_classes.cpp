/*
 * Registers the model's node classes and parameter entries with the class registry. A class added
 * to ModelNodeClasses is registered without a change here.
 */
#include "model/node_classes.h"

#include "foundation/objects/class_registry.h"
#include "model/treatment/background.h"

namespace murvel {
namespace {

// The argument carries no data; it only lets the compiler deduce the classes.
template <class... Classes>
void RegisterNodeClasses(NodeClasses<Classes...> /*list*/) {
    RegisterClasses<Classes...>();
}

}  // namespace

void RegisterModelClasses() {
    RegisterNodeClasses(ModelNodeClasses{});
    RegisterClasses<QIVMultimediaContent, CParam, CPeriodParam, CPGXPeriodParam, CSubjectParam,
                    CPGXSubjectParam, CRole, CPGXRole, CGenParam, CPGXGenParam>();
}

}  // namespace murvel
