// What a subject's response sets off. It is a second base of every node that can be responded to: items,
// buttons, chat boxes and plot inputs. NodeAs<ResponseActions>(node) finds it.
#pragma once

#include "model/items/checker.h"
#include "model/programs/any_program.h"
#include "model/tree/node_list.h"

namespace murvel {

struct ResponseActions {
    NodeList<QIVChecker> checkers;
    // They run when the checkers accept.
    NodeList<QIVAnyProgram> programs;

    void SerializeActions(CVersionArchive& archive) {
        checkers.Serialize(archive);
        programs.Serialize(archive);
    }
};

}  // namespace murvel
