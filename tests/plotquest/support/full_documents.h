// Documents that hold every class that the editor can make. In at least one node of each class, every field
// that both file formats keep is off its default, with a value that tells it from its neighbours. Both
// documents pass their check. They need a current application.
#pragma once

#include <memory>

#include "model/treatment/treatment.h"
#include "plotquest/questionnaire/quester.h"

namespace murvel::test {

// Numbered.
std::unique_ptr<CPGXGameParam> MakeFullTreatment();
QIVQuester MakeFullQuestionnaire();

}  // namespace murvel::test
