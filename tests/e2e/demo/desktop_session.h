// A session on the user's own desktop, for the user to play.
#pragma once

#include "tests/e2e/rig/session_plan.h"

namespace murvel::test {

// Opens Sorvane with the Mirrels beside it, and closes them when Sorvane ends. Needs a QGuiApplication.
void RunOnDesktop(const SessionPlan& plan);

}  // namespace murvel::test
