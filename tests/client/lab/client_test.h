// The fixture for tests of one real client against a scripted server.
#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/client/lab/scripted_server.h"
#include "tests/client/lab/test_client.h"
#include "tests/support/app_test.h"

namespace murvel::test {

using testing::ElementsAre;
using testing::IsEmpty;

// A test must take every message that it expects the client to show.
class ClientTest : public AppTest {
protected:
    void TearDown() override { EXPECT_THAT(client.TakeMessages(), IsEmpty()); }

    void Settle() { world.loop.RunPending(); }
    CClientDoc& Document() { return *client.document; }

    MemoryLan lan;
    ScriptedServer server{*this, lan};
    TestClient client{world.loop, lan};
};

}  // namespace murvel::test
