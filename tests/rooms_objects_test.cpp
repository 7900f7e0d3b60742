// The room service over loopback, objects: remote calls (buffered ones reaching late joiners
// in order), streams that never go back in time, spawn and destroy with their ownership rules,
// the synchronised level, and the server's refusals and drops of clients that do not play fair.
#include <gtest/gtest.h>

#include "rooms/protocol/codec.h"
#include "rooms_harness.h"

namespace {

using namespace roomtest;
using rooms::Operation;
using rooms::Reason;
using rooms::RpcTarget;

// A room with its creator A (actor 1, master) and B (actor 2).
struct RoomsObjects : ::testing::Test {
    // Declared before the clients, so it is destroyed after them.
    Server server;
    Client a{"A"}, b{"B"};
    void SetUp() override {
        // The order fixes the actor numbers: A creates the room and is 1, B joins it and is 2. The
        // tests' "from 1" and "from 2" depend on this.
        ASSERT_TRUE(connect(a, server));
        ASSERT_TRUE(create(a, "house"));
        ASSERT_TRUE(connect(b, server));
        ASSERT_TRUE(join(b, "house"));
        ASSERT_TRUE(pump({&a, &b}, [&] { return a.has("entered 2"); }));
    }
    // Spawns on `c` and waits until both see it; its id.
    uint32_t spawn(Client& c, const std::string& templ = "pet") {
        // The call returns a request number, not the object's id. The id is found by looking for
        // the object that carries the same request, and stays 0 if none turns up.
        const uint32_t request = c.room.spawn(templ, {1, 0, 2});
        uint32_t id = 0;
        pump({&a, &b}, [&] {
            for (const auto& [oid, o] : c.room.objects())
                if (o.request == request) id = oid;
            // Waiting for both rooms puts the spawn behind both clients, so a test that notes its
            // log sizes afterwards does not find a late "spawned" among the new events.
            return id && a.room.object(id) && b.room.object(id);
        });
        return id;
    }
    std::vector<std::string> events_from(const Client& c, size_t first) const {
        return {c.events.begin() + long(first), c.events.end()};
    }
};

TEST_F(RoomsObjects, CallsReachAllOthersOrTheMaster) {
    const uint32_t pet = spawn(b);
    ASSERT_NE(pet, 0u);
    // Log sizes before the calls, so that the comparisons below leave out the events of joining
    // and spawning.
    const size_t a0 = a.events.size(), b0 = b.events.size();
    ASSERT_TRUE(b.room.rpc(pet, "SkateRPC", RpcTarget::all));
    ASSERT_TRUE(b.room.rpc(pet, "SyncWeaponsRPC", RpcTarget::others, {std::string("syncKnife"), 0.0f}));
    ASSERT_TRUE(b.room.rpc(pet, "doSkore", RpcTarget::master, {int32_t(12)}));
    // Sent last as a marker: one sender's calls arrive in order, so once both clients have it, a
    // call absent from a log was not delivered rather than merely late. A gets all four; B,
    // neither one of the others nor the master, gets only the two sent to all.
    ASSERT_TRUE(b.room.rpc(pet, "end", RpcTarget::all));
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.has("rpc end 1 from 2") && b.has("rpc end 1 from 2"); }));
    const std::string p = " " + std::to_string(pet) + " from 2";
    EXPECT_EQ(events_from(a, a0), (std::vector<std::string>{"rpc SkateRPC" + p, "rpc SyncWeaponsRPC" + p,
                                                            "rpc doSkore" + p, "rpc end" + p}));
    EXPECT_EQ(events_from(b, b0), (std::vector<std::string>{"rpc SkateRPC" + p, "rpc end" + p}));

    // The client lets a call on an unknown object go out and returns true; the refusal comes back
    // later as a failure, hence the wait.
    ASSERT_TRUE(b.room.rpc(999, "DoDamage", RpcTarget::all));
    ASSERT_TRUE(pump({&a, &b}, [&] { return !b.failures.empty(); }));
    EXPECT_EQ(b.failures.back(), std::pair(Operation::rpc, Reason::unknown_object));
    EXPECT_TRUE(server.logged("\"DoDamage\" on object 999"));
}

TEST_F(RoomsObjects, BufferedCallsReachALateJoinerInOrderAndGoWithTheirObject) {
    const uint32_t pet = spawn(a), food = spawn(b, "CatMeal");
    ASSERT_TRUE(a.room.rpc(pet, "SkateRPC", RpcTarget::all, {}, true));
    // The one unbuffered call here: the players present may get it, but it must be missing from
    // what C receives.
    ASSERT_TRUE(a.room.rpc(pet, "networkAddMessage", RpcTarget::all, {}, false));
    ASSERT_TRUE(b.room.rpc(food, "eaten", RpcTarget::others, {}, true));
    // Calls of two senders reach the room in whatever order their links bring them: let the
    // room take B's before A's last so the order a joiner sees is known.
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.has("rpc eaten " + std::to_string(food) + " from 2"); }));
    ASSERT_TRUE(a.room.rpc(pet, "SkateRPCZesednout", RpcTarget::all, {}, true));
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.has("rpc SkateRPCZesednout " + std::to_string(pet) + " from 1"); }));

    Client c("C");
    ASSERT_TRUE(connect(c, server) && join(c, "house"));
    const std::string ps = std::to_string(pet), fs = std::to_string(food);
    // Two spawns and three buffered calls make five. The spawns come first, so each call finds its
    // object already there.
    ASSERT_TRUE(pump({&a, &b, &c}, [&] { return c.events.size() >= 5; }));
    EXPECT_EQ(c.events, (std::vector<std::string>{"spawned " + ps + " pet", "spawned " + fs + " CatMeal",
                                                  "rpc SkateRPC " + ps + " from 1", "rpc eaten " + fs + " from 2",
                                                  "rpc SkateRPCZesednout " + ps + " from 1"}));

    ASSERT_TRUE(a.room.destroy(pet));
    ASSERT_TRUE(pump({&a, &b, &c}, [&] { return c.has("destroyed " + ps); }));
    Client d("D");
    ASSERT_TRUE(connect(d, server) && join(d, "house"));
    // The destroyed pet takes its spawn and both its buffered calls with it, which leaves two
    // events of C's five: the food and the call on it.
    ASSERT_TRUE(pump({&d}, [&] { return d.events.size() >= 2; }));
    EXPECT_EQ(d.events, (std::vector<std::string>{"spawned " + fs + " CatMeal", "rpc eaten " + fs + " from 2"}));
}

TEST_F(RoomsObjects, StreamsGoFromTheOwnerToOthersNeverOlder) {
    const uint32_t pet = spawn(a);
    std::vector<int32_t> got;
    b.room.on.stream = [&](uint16_t sender, uint32_t object, const rooms::Values& v) {
        EXPECT_EQ(sender, 1);
        EXPECT_EQ(object, pet);
        got.push_back(std::get<int32_t>(v.at(0)));
    };
    int32_t written = 0;
    // The counter goes up with each write, so the received numbers show the order in which they
    // were written.
    a.room.on.serialize = [&] { a.room.write_stream(pet, {++written, rooms::Quat{0, 0, 0, 1}}); };
    a.room.set_send_rate(100);
    ASSERT_TRUE(pump({&a, &b}, [&] { return got.size() >= 20; }));
    a.room.on.serialize = nullptr;
    // Ticks already on their way land first (0.2 s without one), or one of them could be
    // newer than the late tick sent below.
    size_t seen = got.size();
    int quiet = 0;
    ASSERT_TRUE(pump({&a, &b}, [&] {
        // Counts turns in a row without an arrival. A new value starts the count again, and the
        // wait ends when it passes 200.
        if (got.size() != seen) seen = got.size(), quiet = 0;
        return ++quiet > 200;
    }));
    // Strictly rising, so a repeated value fails as well as an older one. Gaps are allowed.
    for (size_t i = 1; i < got.size(); ++i) ASSERT_LT(got[i - 1], got[i]) << "at " << i;
    EXPECT_EQ(b.room.object(pet)->latest.size(), 2u);

    // An old tick that turns up late is not taken; nor is anyone's stream of another's object.
    const uint32_t last_seq = b.room.object(pet)->stream_seq;
    const size_t before = got.size();
    ASSERT_TRUE(a.room.send_message(rooms::StreamData{pet, last_seq - 5, {int32_t(-1)}}));
    ASSERT_FALSE(b.room.write_stream(pet, {int32_t(-2)})) << "the client keeps to its own objects";
    // Sent as a bare message to get past the client's own check, so that the server has to refuse
    // it. Its number is ahead of the last one, so age cannot be the reason it is turned away.
    ASSERT_TRUE(b.room.send_message(rooms::StreamData{pet, last_seq + 100, {int32_t(-2)}}));
    ASSERT_TRUE(pump({&a, &b}, [&] { return server.logged("owned by actor 1"); })) << server.log_text();
    // The very next number. It gets through only if the foreign tick, 100 ahead, did not move the
    // stream on; otherwise this one would count as old.
    ASSERT_TRUE(a.room.send_message(rooms::StreamData{pet, last_seq + 1, {int32_t(1000)}}));
    ASSERT_TRUE(pump({&a, &b}, [&] { return !got.empty() && got.back() == 1000; }));
    EXPECT_EQ(got.size(), before + 1) << "neither the old tick nor the foreign one came through";
}

TEST_F(RoomsObjects, DestroyIsForTheOwnerOrTheMaster) {
    const uint32_t of_a = spawn(a), of_b = spawn(b, "CatMeal"), of_b2 = spawn(b);
    // True means only that the request went out. The client does not check the owner here, and the
    // server's refusal arrives as a failure.
    ASSERT_TRUE(b.room.destroy(of_a));
    ASSERT_TRUE(pump({&a, &b}, [&] { return !b.failures.empty(); }));
    EXPECT_EQ(b.failures.back(), std::pair(Operation::destroy, Reason::not_owner));
    EXPECT_NE(a.room.object(of_a), nullptr);
    EXPECT_TRUE(server.logged("destroy of object " + std::to_string(of_a) + " owned by actor 1"));

    ASSERT_TRUE(a.room.destroy(of_b)) << "the master may";
    ASSERT_TRUE(b.room.destroy(of_b2)) << "the owner may";
    // Each removal is looked for at the client that did not ask for it, so both must have gone
    // through the server.
    ASSERT_TRUE(pump({&a, &b}, [&] { return !b.room.object(of_b) && !a.room.object(of_b2); }));

    const uint32_t request = b.room.spawn("../../etc/passwd", {});
    ASSERT_NE(request, 0u);
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.failures.size() == 2; }));
    EXPECT_EQ(b.failures.back(), std::pair(Operation::spawn, Reason::unknown_template));
    // Three objects were spawned, two destroyed, and the refused spawn added none, so only A's
    // first is left.
    EXPECT_EQ(b.room.objects().size(), 1u);
}

TEST_F(RoomsObjects, ALeavingPlayersObjectsGoAndLateJoinersGetTheRestInCreationOrder) {
    // Each spawn waits for both clients before the next begins, which fixes the creation order.
    // B's object lies between A's two, so its removal must not disturb the order of the rest.
    const uint32_t first = spawn(a, "CatMeal"), mine = spawn(b), last = spawn(a);
    ASSERT_TRUE(b.room.leave_room());
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.has("destroyed " + std::to_string(mine)) && a.has("left 2"); }));
    EXPECT_EQ(a.room.objects().size(), 2u);

    Client c("C");
    ASSERT_TRUE(connect(c, server) && join(c, "house"));
    ASSERT_TRUE(pump({&c}, [&] { return c.room.objects().size() == 2; }));
    EXPECT_EQ(c.events, (std::vector<std::string>{"spawned " + std::to_string(first) + " CatMeal",
                                                  "spawned " + std::to_string(last) + " pet"}));
    EXPECT_EQ(c.room.object(first)->owner, 1);
    EXPECT_EQ(c.room.object(first)->position, (rooms::Vec3{1, 0, 2}));
}

TEST_F(RoomsObjects, TheMastersLevelIsLoadedByEveryJoinerAndNeverAPath) {
    b.room.set_automatic_scene_sync(true);
    ASSERT_FALSE(b.room.load_level("dum1")) << "only the master records the level";
    ASSERT_TRUE(a.room.load_level("dum1MPZahrada"));
    // The master is paused as soon as the call returns, before anything has come back from the
    // server.
    EXPECT_TRUE(a.room.messages_paused());
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.has("load dum1MPZahrada"); }));
    EXPECT_TRUE(b.room.messages_paused());

    Client c("C");
    // Set before joining, because the room already has its level and C learns of it on entering.
    // The load is then expected without any further pumping.
    c.room.set_automatic_scene_sync(true);
    ASSERT_TRUE(connect(c, server) && join(c, "house"));
    EXPECT_TRUE(c.has("load dum1MPZahrada"));

    a.room.resume_messages();
    // A bare message skips the name check in load_level, so it is the server's own check that
    // answers.
    ASSERT_TRUE(a.room.send_message(rooms::SetLevel{"../menu"}));
    ASSERT_TRUE(pump({&a}, [&] { return !a.failures.empty(); }));
    EXPECT_EQ(a.failures.back(), std::pair(Operation::set_level, Reason::bad_value));
    EXPECT_EQ(c.room.room().level, "dum1MPZahrada");
}

TEST_F(RoomsObjects, TheMasterAsksOnlyForCatalogueNamesAndIsNotPausedByARefusedOne) {
    // Separators of either kind, a dot and an empty name are all refused within the call itself,
    // so there is no need to pump before looking at the state. The name accepted below has a
    // space, a hyphen and a digit.
    for (const char* bad : {"../menu", "/etc/passwd", "dum1/garden", "dum1\\garden", "dum1.json", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(a.room.load_level(bad));
        EXPECT_FALSE(a.room.messages_paused());
        EXPECT_EQ(a.room.room().level, "");
        EXPECT_FALSE(a.has(std::string("load ") + bad));
    }
    ASSERT_TRUE(a.room.load_level("Vanoce level-2"));
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.room.room().level == "Vanoce level-2"; }));
}

// A bare link that speaks bytes, for what a fair client never sends.
struct RawLink {
    engine::EnetNetworkHost host;
    std::vector<engine::LinkStatus> status;
    bool up = false, down = false;
    explicit RawLink(const Server& s) {
        // The listener captures this, so a link must stay where it was made. Both flags stay set
        // once raised, and any event other than connected counts as down, a failed attempt
        // included.
        host.set_status_listener([this](const engine::LinkStatus& st) {
            status.push_back(st);
            up |= st.event == engine::LinkStatus::Event::connected;
            down |= st.event != engine::LinkStatus::Event::connected;
        });
        host.set_receiver([](std::span<const uint8_t>) {});
        host.connect(s.address(), "0.9");
    }
    // pump knows nothing of this host, so each turn has to poll and flush it here.
    bool wait(const std::function<bool()>& done) {
        return pump({}, [&] {
            host.poll();
            host.flush();
            return done();
        });
    }
    void send(const rooms::Message& m) { host.send(rooms::encode(m), true); }
};

TEST(RoomsAbuse, ClientsBreakingTheRulesAreDroppedWithAReason) {
    Server server;
    struct Case {
        const char* what;
        std::function<void(RawLink&)> act;
        Reason reason;
    };
    const Case cases[] = {
        {"a message over 4 KiB", [](RawLink& l) { l.host.send(std::vector<uint8_t>(5000, 1), true); }, Reason::too_large},
        {"bytes that do not read", [](RawLink& l) { l.host.send(std::vector<uint8_t>{6, 1}, true); }, Reason::malformed},
        {"a server's message", [](RawLink& l) { l.send(rooms::RoomLeft{}); }, Reason::malformed},
        {"a flood", [](RawLink& l) { for (int i = 0; i < 1000; ++i) l.send(rooms::Ping{double(i)}); }, Reason::rate_limit},
        {"anything before the hello", [](RawLink& l) { l.send(rooms::LeaveRoom{}); }, Reason::bad_order},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh link for each case, since each one ends with its link dropped. The server is
        // shared, so it also has to survive all the cases before.
        RawLink link(server);
        ASSERT_TRUE(link.wait([&] { return link.up; }));
        // Greets properly first, so that the drop is due to the act that follows. The bad_order
        // case leaves the greeting out, as that is the very rule it breaks.
        if (c.reason != Reason::bad_order) link.send(rooms::Hello{rooms::kProtocolVersion, "0.9", 0, "X"});
        c.act(link);
        ASSERT_TRUE(link.wait([&] { return link.down; }));
        // The reason travels as the number in the last status, so the dropped side learns it too
        // and not just the server's log.
        EXPECT_EQ(link.status.back().code, uint32_t(c.reason)) << link.status.back().reason;
        EXPECT_TRUE(server.logged(rooms::reason_text(c.reason))) << server.log_text();
    }
    // Another protocol is told so by the client's own disconnect callback.
    Client old("OLD");
    RawLink link(server);
    ASSERT_TRUE(link.wait([&] { return link.up; }));
    link.send(rooms::Hello{rooms::kProtocolVersion + 1, "0.9", 0, "X"});
    ASSERT_TRUE(link.wait([&] { return link.down; }));
    EXPECT_EQ(link.status.back().code, uint32_t(Reason::protocol_mismatch));
    // The server goes on serving the fair.
    Client fair("FAIR");
    ASSERT_TRUE(connect(fair, server));
}

}  // namespace

namespace {

TEST(RoomsAbuse, AClientThatStopsReadingIsDroppedWhenItsQueueFillsUp) {
    rooms::ServerOptions o;
    // A small queue, so that it fills after few calls.
    o.limits.max_queued_commands = 64;
    Server server(o);
    Client a("A");
    ASSERT_TRUE(connect(a, server));
    ASSERT_TRUE(create(a, "house"));
    const uint32_t request = a.room.spawn("pet", {});
    ASSERT_TRUE(pump({&a}, [&] { return !a.room.objects().empty(); }));
    // The room has a single object, so the first in the map is the pet just asked for.
    ASSERT_EQ(a.room.objects().begin()->second.request, request);
    const uint32_t pet = a.room.objects().begin()->first;

    // Joins, then never reads again (nor acknowledges what the server sends).
    Client sleepy("Z");
    ASSERT_TRUE(connect(sleepy, server) && join(sleepy, "house"));
    bool dropped = false;
    // Sleepy is left out of the pumped clients, so nothing services it from here on. Each turn
    // sends one more call to the others, which means to it alone, until its queue is full and the
    // server logs the drop.
    ASSERT_TRUE(pump({&a}, [&] {
        a.room.rpc(pet, "networkAddMessage", RpcTarget::others, {std::string("joined battle")});
        dropped = server.logged("too much waiting to be sent");
        return dropped;
    })) << server.log_text();
    // Out of the room at once, not when its link times out: a call made after the drop comes
    // back to A behind the news.
    ASSERT_TRUE(a.room.rpc(pet, "after", RpcTarget::all));
    ASSERT_TRUE(pump({&a}, [&] { return a.has("rpc after " + std::to_string(pet) + " from 1"); }));
    // Needs no wait of its own: the call above came back behind the news of the leaving, so that
    // news must already be in the log.
    EXPECT_TRUE(a.has("left 2"));
    EXPECT_TRUE(a.room.in_room()) << "the sender is within its limits";
}

}  // namespace
