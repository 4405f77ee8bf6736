// A real server for real clients, all in one process.
#pragma once

#include <string_view>

#include "tests/server/support/test_session.h"

namespace murvel::test {

struct TestLab : TestSession {
    // Imports the whole text of a treatment, checks it, starts it and settles. Throws when it is faulty.
    void Play(std::string_view treatment);
};

}  // namespace murvel::test
