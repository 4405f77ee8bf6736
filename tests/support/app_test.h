// The fixture for tests of code that shows messages, reads texts, draws random numbers or needs time.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/test_app.h"

namespace murvel::test {

// Offers `world`, `app` and TakeMessages().
class AppTest : public testing::Test, public TestApp {};

}  // namespace murvel::test
