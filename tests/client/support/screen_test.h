// The fixture for tests of a subject's screen.
#pragma once

#include "tests/client/support/test_screen.h"
#include "tests/support/app_test.h"

namespace murvel::test {

class ScreenTest : public AppTest, public TestScreen {
protected:
    // A faulty text in a test's treatment must not pass unnoticed.
    void TearDown() override { EXPECT_EQ(TakeMessages(), Texts{}); }
};

}  // namespace murvel::test
