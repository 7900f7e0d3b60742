// The engine's ENet network host: addresses it reads and refuses, and the game's default of
// starting its own room service when none is configured, once, and connecting there.
#include <gtest/gtest.h>

#include "rooms_harness.h"

namespace {

TEST(RoomsNetworkHost, AddressesAreHostAndPortOrRefusedWithAReason) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        uint16_t port;
    };
    // A missing port takes the default passed below, so "rooms.example" yields 40700. 65535 is the
    // top of the range and 70000 lies beyond it; port 0, letters after the digits, an empty host
    // and an empty text are refused too.
    const Case cases[] = {
        {"127.0.0.1:5000", true, "127.0.0.1", 5000}, {"rooms.example", true, "rooms.example", 40700},
        {"localhost:65535", true, "localhost", 65535}, {":5000", false, "", 0},
        {"host:0", false, "", 0}, {"host:70000", false, "", 0}, {"host:12ab", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string host, error;
        uint16_t port = 0;
        EXPECT_EQ(engine::split_address(c.text, 40700, host, port, error), c.ok) << error;
        // Host and port are compared for accepted texts alone; a refused one has to fill in the
        // error instead.
        if (c.ok) {
            EXPECT_EQ(host, c.host);
            EXPECT_EQ(port, c.port);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(RoomsNetworkHost, WithoutAnAddressItStartsTheGamesOwnServerOnceAndConnects) {
    // Declared before the host and the client, so it is destroyed after them and the server
    // outlives their connection.
    std::unique_ptr<roomtest::Server> own;
    int started = 0;
    engine::EnetHostOptions o;
    o.start_local_server = [&] {
        ++started;
        own = std::make_unique<roomtest::Server>();
        return own->address();
    };
    engine::EnetNetworkHost host(o);
    rooms::ClientOptions quiet;
    quiet.log = [](std::string_view) {};
    rooms::RoomClient client(host, quiet);
    bool connected = false;
    client.on.connected = [&] { connected = true; };
    ASSERT_TRUE(client.connect("", "0.9"));
    // No clients are handed to pump, so the predicate has to service this one itself or the
    // connection would make no progress.
    ASSERT_TRUE(roomtest::pump({}, [&] {
        client.service();
        return connected;
    }));
    client.disconnect();
    ASSERT_TRUE(roomtest::pump({}, [&] {
        client.service();
        return client.state() == rooms::ClientState::disconnected;
    }));
    ASSERT_TRUE(client.connect("", "v0.0.1"));
    // The connected flag is still true from the first round, so this wait goes by the state. The
    // host is the same one, and starting another server would raise the count to 2.
    ASSERT_TRUE(roomtest::pump({}, [&] {
        client.service();
        return client.state() == rooms::ClientState::in_lobby;
    }));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(host.address(), own->address());

    // Nothing listening: the attempt fails and says so.
    engine::EnetHostOptions nowhere;
    nowhere.address = "127.0.0.1:1";
    // Kept short so that the expected failure arrives soon.
    nowhere.connect_timeout = 0.3;
    engine::EnetNetworkHost lonely(nowhere);
    rooms::RoomClient alone(lonely, quiet);
    std::vector<rooms::Disconnection> failed;
    alone.on.connect_failed = [&](const rooms::Disconnection& d) { failed.push_back(d); };
    ASSERT_TRUE(alone.connect("", "0.9"));
    ASSERT_TRUE(roomtest::pump({}, [&] {
        alone.service();
        return !failed.empty();
    }));
    EXPECT_EQ(failed[0].cause, rooms::Disconnection::Cause::connect_failed);
    EXPECT_EQ(alone.connection_state(), rooms::ConnectionState::disconnected);
    EXPECT_EQ(alone.state(), rooms::ClientState::disconnected) << "no longer the fresh client";
}

}  // namespace
