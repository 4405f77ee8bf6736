#include <gmock/gmock.h>

#include "foundation/app/app.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // Every thread of a test says which application it works for, and every context has its own clock and
    // random generator, whatever the build.
    murvel::RequireAppScopes();
    murvel::RequireGivenCollaborators();
    return RUN_ALL_TESTS();
}
