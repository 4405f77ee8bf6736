#include <gmock/gmock.h>

#include "foundation/app/app.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // Every thread of a test says which application it works for, whatever the build.
    murvel::RequireAppScopes();
    return RUN_ALL_TESTS();
}
