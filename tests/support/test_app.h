// A ready application on a scripted world, for tests, benchmarks and fuzzers.
#pragma once

#include <cstdint>

#include "foundation/app/app.h"
#include "tests/support/scripted_world.h"

namespace murvel::test {

// Speaks English, has a fixed seed, and is the current application of its thread while it lives.
struct TestApp {
    static constexpr std::int32_t kSeed = 1;

    TestApp() {
        app.SetLanguage(kEnglish);
        app.SeedRandom(kSeed);
    }

    // The messages since the last call.
    std::vector<std::string> TakeMessages() { return world.dialogs.TakeMessages(); }

    ScriptedWorld world;
    QIVApp app{world.Outside()};
    AppScope appScope{app};
};

}  // namespace murvel::test
