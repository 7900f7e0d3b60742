// The room service over loopback, lobby and room: create, list, join, join random, game
// versions apart, properties with compare-and-set, master hand-over, the shared clock, places
// kept for the time-to-live, and the pause of message processing.
#include <gtest/gtest.h>

#include <cmath>

#include "rooms_harness.h"

namespace {

using namespace roomtest;
using rooms::ClientState;
using rooms::Operation;
using rooms::Properties;
using rooms::Reason;

// -1 stands for "not there", so a test should not store -1 as a real value. A key that holds
// another type makes std::get throw instead.
int32_t int_prop(const Properties& p, const std::string& k) {
    auto it = p.find(k);
    return it == p.end() ? -1 : std::get<int32_t>(it->second);
}
// A player's int property as `c` sees it; -1 when the player or the key is not there (yet).
int32_t player_int(const Client& c, uint16_t actor, const std::string& k) {
    const rooms::Player* p = c.room.player(actor);
    return p ? int_prop(p->props, k) : -1;
}

// Follows one room from creation through the lobby's list to a second player's join, then tries
// the three refusals: a taken name, an unknown room and a full room.
TEST(RoomsLobby, CreateListAndJoinByName) {
    Server server;
    Client a("DOG 1"), b("DOG 2");
    EXPECT_EQ(a.room.state(), ClientState::created);
    ASSERT_TRUE(connect(a, server));
    // RoundDuration is not a lobby key, so the list must leave it out; B finds it only after
    // joining.
    ASSERT_TRUE(create(a, "house", 0, {{"MapName", std::string("dum2")}, {"RoundDuration", int32_t(600)}}));
    EXPECT_TRUE(a.room.is_master());
    EXPECT_EQ(a.room.local_actor(), 1);

    ASSERT_TRUE(connect(b, server));
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.room.room_list().size() == 1; }));
    const rooms::RoomInfo& listed = b.room.room_list()[0];
    EXPECT_EQ(listed.name, "house");
    EXPECT_EQ(listed.players, 1);
    EXPECT_EQ(listed.max_players, 5);
    EXPECT_EQ(listed.props, (Properties{{"MapName", std::string("dum2")}})) << "only lobby-visible keys";
    EXPECT_EQ(b.room.rooms_online(), 1u);
    // A, already in the room, and B, still in the lobby, both count.
    EXPECT_EQ(b.room.players_online(), 2u);

    ASSERT_TRUE(join(b, "house"));
    EXPECT_EQ(b.room.local_actor(), 2);
    EXPECT_EQ(b.room.room().master, 1);
    EXPECT_EQ(int_prop(b.room.room().props, "RoundDuration"), 600);
    ASSERT_NE(b.room.player(1), nullptr);
    EXPECT_EQ(b.room.player(1)->name, "DOG 1");
    // B's join being done does not mean A has heard of it, so A's view needs its own wait before
    // player(2) is read.
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.has("entered 2"); }));
    EXPECT_EQ(a.room.player(2)->name, "DOG 2");

    // A taken name, an unknown room, a full room.
    Client c("DOG 3");
    ASSERT_TRUE(connect(c, server));
    rooms::RoomOptions o;
    // True here means only that the request went out. The refusal comes back later through the
    // failures, and the client stays in the lobby, free to try again.
    ASSERT_TRUE(c.room.create_room("house", o));
    ASSERT_TRUE(pump({&c}, [&] { return !c.failures.empty(); }));
    EXPECT_EQ(c.failures.back(), std::pair(Operation::create_room, Reason::name_taken));
    EXPECT_EQ(c.room.state(), ClientState::in_lobby);
    ASSERT_TRUE(c.room.join_room("no such house"));
    ASSERT_TRUE(pump({&c}, [&] { return c.failures.size() == 2; }));
    EXPECT_EQ(c.failures.back(), std::pair(Operation::join_room, Reason::no_such_room));
    // With one place, C fills the room just by creating it, so D's join must be refused.
    o.max_players = 1;
    Client d("DOG 4");
    ASSERT_TRUE(connect(d, server));
    ASSERT_TRUE(c.room.create_room("tiny", o));
    ASSERT_TRUE(pump({&c}, [&] { return c.room.in_room(); }));
    ASSERT_TRUE(d.room.join_room("tiny"));
    ASSERT_TRUE(pump({&d}, [&] { return !d.failures.empty(); }));
    EXPECT_EQ(d.failures.back(), std::pair(Operation::join_room, Reason::room_full));
}

// A busy server handles its events in rounds, cut by their count or by their time; none may
// fall between two rounds.
TEST(RoomsLobby, ABusyServerLosesNoEventBetweenItsRounds) {
    // Three ways to cut a round: two events or 4 ms, a single event with no time, and no time with
    // a count far above the twenty writes, which leaves the time as the cut.
    for (auto [events, round_us] : {std::pair{2, 4000}, {1, 0}, {4096, 0}}) {
        SCOPED_TRACE(std::to_string(events) + " events, " + std::to_string(round_us) + " us");
        Server server({}, events, "127.0.0.1", round_us);
        Client a("A"), b("B");
        ASSERT_TRUE(connect(a, server));
        ASSERT_TRUE(connect(b, server));
        ASSERT_TRUE(create(a, "house"));
        ASSERT_TRUE(join(b, "house"));
        std::vector<int32_t> seen;
        // Set after the join, so it counts only the changes from here on. Each write is one entry,
        // and a change without "n" would show as -1.
        b.room.on.properties_changed = [&](uint16_t, const Properties& p) { seen.push_back(int_prop(p, "n")); };
        // The writes go out back to back with no pumping between them, so that they can pile up at
        // the server and span several rounds.
        for (int32_t i = 1; i <= 20; ++i) ASSERT_TRUE(a.room.set_room_properties({{"n", i}}));
        ASSERT_TRUE(pump({&a, &b}, [&] { return seen.size() == 20; })) << seen.size() << " of 20 arrived";
        for (int32_t i = 1; i <= 20; ++i) EXPECT_EQ(seen[size_t(i - 1)], i);
    }
}

// B stays in the lobby through two refusals, first with no room at all and then with a map nobody
// plays, before an unfiltered join finds the one room with a free place.
TEST(RoomsLobby, JoinRandomFailsWhenNoneFitsAndTakesAnOpenRoom) {
    Server server;
    Client a("A"), b("B"), c("C");
    for (Client* x : {&a, &b, &c}) ASSERT_TRUE(connect(*x, server));
    ASSERT_TRUE(b.room.join_random());
    ASSERT_TRUE(pump({&b}, [&] { return !b.failures.empty(); }));
    EXPECT_EQ(b.failures.back(), std::pair(Operation::join_random, Reason::none_fits));

    rooms::RoomOptions full;
    full.max_players = 1;
    ASSERT_TRUE(c.room.create_room("full", full));
    ASSERT_TRUE(create(a, "open", 0, {{"MapName", std::string("market")}}));
    // Waits until the full room really exists and C holds its only place; otherwise the last check
    // could pass without a full room to avoid.
    ASSERT_TRUE(pump({&c}, [&] { return c.room.in_room(); }));
    ASSERT_TRUE(b.room.join_random({{"MapName", std::string("dum1")}}));
    // The first refusal is still recorded, so the second is awaited by count.
    ASSERT_TRUE(pump({&b}, [&] { return b.failures.size() == 2; }));
    EXPECT_EQ(b.failures.back().second, Reason::none_fits) << "no room has that map";
    ASSERT_TRUE(b.room.join_random());
    ASSERT_TRUE(pump({&b}, [&] { return b.room.in_room(); }));
    EXPECT_EQ(b.room.room().name, "open") << "the full room is never picked";
}

// Both clients use one server but connect with different version strings. B must not see A's room
// in the list, in the counts or by name; the one player online that B sees is B itself.
TEST(RoomsLobby, GameVersionsAreWorldsApart) {
    Server server;
    Client a("A"), b("B");
    ASSERT_TRUE(connect(a, server, "0.9"));
    ASSERT_TRUE(connect(b, server, "v0.0.1"));
    ASSERT_TRUE(create(a, "house"));
    ASSERT_TRUE(b.room.join_room("house"));
    ASSERT_TRUE(pump({&a, &b}, [&] { return !b.failures.empty(); }));
    EXPECT_EQ(b.failures.back().second, Reason::no_such_room);
    EXPECT_TRUE(b.room.room_list().empty());
    EXPECT_EQ(b.room.rooms_online(), 0u);
    EXPECT_EQ(b.room.players_online(), 1u);
    // The same name is free in the other world.
    ASSERT_TRUE(create(b, "house"));
}

// Two clients raise one counter through compare-and-set. Each must win 25 times, so the score has
// to end at exactly 50; any lost update would leave it lower.
TEST(RoomsProperties, TwoClientsIncrementingWithExpectedValuesLoseNothing) {
    Server server;
    Client a("A"), b("B");
    ASSERT_TRUE(connect(a, server));
    ASSERT_TRUE(create(a, "house", 0, {{"Team1Score", int32_t(0)}}));
    ASSERT_TRUE(connect(b, server));
    ASSERT_TRUE(join(b, "house"));

    constexpr int kEach = 25;
    // `waiting` keeps each client to one write in flight, so each outcome belongs to the write
    // before it.
    struct Racer {
        Client* c;
        int won = 0, lost = 0;
        bool waiting = false;
    };
    Racer racers[] = {{&a}, {&b}};
    for (Racer& r : racers) {
        // The outcome of each write comes back in order: our own change, or a refusal.
        r.c->room.on.properties_changed = [&r](uint16_t actor, const Properties& p) {
            // Both clients hear of every change, so "By", written together with the score, tells
            // whose write it was. Actor 0 stands for the room's own properties here.
            if (actor == 0 && int_prop(p, "By") == r.c->room.local_actor()) ++r.won, r.waiting = false;
        };
        // Replaces the client's recorder. Only a compare-and-set mismatch clears `waiting`; after
        // another refusal the racer stays stuck, and the pump's time limit fails the test.
        r.c->room.on.refused = [&r](Operation, Reason why, const std::string&) {
            if (why == Reason::cas_mismatch) ++r.lost, r.waiting = false;
        };
    }
    // Each write is "what I saw + 1, while it is still what I saw"; a lost race reads again.
    ASSERT_TRUE(pump({&a, &b}, [&] {
        // The condition also drives the race: on each pass of the pump, an idle racer with wins
        // still to get sends its next write.
        for (Racer& r : racers) {
            if (r.waiting || r.won == kEach) continue;
            // Say both read 7 and both ask for 8 while it is still 7. The first to arrive wins;
            // the second is refused, reads 8 and then asks for 9.
            const int32_t seen = int_prop(r.c->room.room().props, "Team1Score");
            EXPECT_TRUE(r.c->room.set_room_properties(
                {{"Team1Score", seen + 1}, {"By", int32_t(r.c->room.local_actor())}}, {{"Team1Score", seen}}));
            r.waiting = true;
        }
        return racers[0].won == kEach && racers[1].won == kEach && !racers[0].waiting && !racers[1].waiting;
    }));
    // Each side's copy catches up with the server's in its own time.
    ASSERT_TRUE(pump({&a, &b}, [&] {
        return int_prop(a.room.room().props, "Team1Score") == 2 * kEach &&
               int_prop(b.room.room().props, "Team1Score") == 2 * kEach;
    }));
    // Both raced for the same values now and then; had a stale write gone through, the sum
    // would fall short.
    EXPECT_GT(racers[0].lost + racers[1].lost, 0);
}

// Covers a player's own write, a refused write to another player, a lobby key set after creation,
// and the removal of a key.
TEST(RoomsProperties, PlayersWriteOnlyTheirOwnAndEveryoneSeesIt) {
    Server server;
    Client a("A"), b("B");
    ASSERT_TRUE(connect(a, server));
    ASSERT_TRUE(create(a, "house"));
    ASSERT_TRUE(connect(b, server));
    ASSERT_TRUE(join(b, "house"));

    ASSERT_TRUE(b.room.set_player_properties({{"Kills", int32_t(3)}, {"TeamName", std::string("TEAM A")},
                                              {"Aim", rooms::Vec3{1, 2, 3}}}));
    ASSERT_TRUE(pump({&a, &b}, [&] { return player_int(a, 2, "Kills") == 3; }));
    EXPECT_EQ(std::get<rooms::Vec3>(a.room.player(2)->props.at("Aim")), (rooms::Vec3{1, 2, 3}));

    // The call itself succeeds, because the server is the one that judges ownership; the refusal
    // arrives later.
    ASSERT_TRUE(b.room.set_properties(1, {{"Kills", int32_t(99)}}));
    ASSERT_TRUE(pump({&a, &b}, [&] { return !b.failures.empty(); }));
    EXPECT_EQ(b.failures.back(), std::pair(Operation::set_properties, Reason::not_owner));
    EXPECT_TRUE(server.logged("wrote player properties of actor 1")) << server.log_text();
    // Nothing changed anywhere: a later write of A's own still finds no "Kills" from B.
    ASSERT_TRUE(a.room.set_player_properties({{"Deaths", int32_t(1)}}));
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.room.player(1)->props.contains("Deaths"); }));
    EXPECT_FALSE(b.room.player(1)->props.contains("Kills"));
    EXPECT_FALSE(a.room.player(1)->props.contains("Kills"));

    // A null removes; a lobby-visible room key reaches the lobby's list.
    Client c("C");
    ASSERT_TRUE(connect(c, server));
    ASSERT_TRUE(a.room.set_room_properties({{"MapName", std::string("market")}}));
    // The room was created without a MapName, so the key can only be in C's list through the write
    // just made.
    ASSERT_TRUE(pump({&a, &c}, [&] {
        return c.room.room_list().size() == 1 && c.room.room_list()[0].props.contains("MapName");
    }));
    ASSERT_TRUE(b.room.set_player_properties({{"Kills", std::monostate{}}}));
    ASSERT_TRUE(pump({&a, &b}, [&] { return !a.room.player(2)->props.contains("Kills"); }));
}

// The time-to-live is 0 and A leaves on purpose, so its place is not kept and the role passes to
// actor 2 rather than 3.
TEST(RoomsMaster, PassesToTheLowestRemainingActorWithACallback) {
    Server server;
    Client a("A"), b("B"), c("C");
    ASSERT_TRUE(connect(a, server));
    ASSERT_TRUE(create(a, "house"));
    // Joining one after the other fixes the numbers: B becomes actor 2 and C actor 3.
    for (Client* x : {&b, &c}) ASSERT_TRUE(connect(*x, server) && join(*x, "house"));
    // Both remaining players must know the full room before A leaves, so that what they record
    // next comes from the hand-over.
    ASSERT_TRUE(pump({&a, &b, &c}, [&] { return c.room.room().players.size() == 3 && b.has("entered 3"); }));
    EXPECT_FALSE(b.room.is_master());

    ASSERT_TRUE(a.room.leave_room());
    ASSERT_TRUE(pump({&a, &b, &c}, [&] { return b.has("master 2") && c.has("master 2"); }));
    EXPECT_TRUE(b.room.is_master());
    EXPECT_FALSE(c.room.is_master());
    EXPECT_TRUE(c.has("left 1"));
    EXPECT_EQ(a.room.state(), ClientState::in_lobby);
    EXPECT_TRUE(server.logged("passed to actor 2"));
}

// Compares the client's estimate with the server's own clock, which the test can read directly
// because the server runs in the same process.
TEST(RoomsClock, ClientEstimateIsWithinAFewMillisecondsOfTheServer) {
    Server server;
    Client a("A");
    ASSERT_TRUE(connect(a, server));
    // The quick pings after connecting, and a few more.
    ASSERT_TRUE(pump({&a}, [&] { return a.room.round_trip_ms() >= 0 && a.room.server_time() > 0.3; }));
    // Both clocks are in seconds and are read in one expression, so that little time passes
    // between the two readings; the limit is 5 ms.
    const double error = a.room.server_time() - server.now();
    EXPECT_LT(std::abs(error), 0.005) << "estimate off by " << error * 1000 << " ms";
    EXPECT_LT(a.room.round_trip_ms(), 1000);
}

// The time-to-live of 60 s is far longer than the 10 s a single pump may take, so the place should
// not expire while B is away.
TEST(RoomsRejoin, WithinTheTimeToLiveTheSameActorAndPropertiesReturn) {
    Server server;
    Client a("A"), b("B");
    ASSERT_TRUE(connect(a, server));
    ASSERT_TRUE(create(a, "house", 60000));
    ASSERT_TRUE(connect(b, server) && join(b, "house"));
    ASSERT_TRUE(b.room.set_player_properties({{"Kills", int32_t(7)}}));
    ASSERT_TRUE(pump({&a, &b}, [&] { return player_int(a, 2, "Kills") == 7; }));

    b.room.disconnect();  // dropped, not left
    // Waits until the server has noticed the drop and told A. The player then stays in A's view,
    // marked inactive.
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.has("left 2 kept"); }));
    EXPECT_FALSE(a.room.player(2)->active);
    ASSERT_TRUE(connect(b, server));
    ASSERT_TRUE(b.room.rejoin_room("house"));
    // B being back and A seeing B active are separate arrivals, so both are awaited.
    ASSERT_TRUE(pump({&a, &b}, [&] { return b.room.in_room() && a.room.player(2)->active; }));
    EXPECT_EQ(b.room.local_actor(), 2);
    EXPECT_EQ(int_prop(b.room.local_player()->props, "Kills"), 7);
    // Still two players: the return takes up the kept place and adds no second entry.
    EXPECT_EQ(a.room.room().players.size(), 2u);
}

// The same drop as above, but with a place kept for only 200 ms, so B comes back too late.
TEST(RoomsRejoin, AfterTheTimeToLiveThePlaceIsGone) {
    Server server;
    Client a("A"), b("B");
    ASSERT_TRUE(connect(a, server));
    ASSERT_TRUE(create(a, "house", 200));
    ASSERT_TRUE(connect(b, server) && join(b, "house"));
    ASSERT_TRUE(b.room.set_player_properties({{"Kills", int32_t(7)}}));
    ASSERT_TRUE(pump({&a, &b}, [&] { return player_int(a, 2, "Kills") == 7; }));
    b.room.disconnect();
    // The match is exact, so the earlier "left 2 kept" does not end this wait; only the final
    // departure does.
    ASSERT_TRUE(pump({&a, &b}, [&] { return a.has("left 2"); })) << "the place expires for everyone";
    EXPECT_EQ(a.room.player(2), nullptr);

    ASSERT_TRUE(connect(b, server));
    ASSERT_TRUE(b.room.rejoin_room("house"));
    ASSERT_TRUE(pump({&b}, [&] { return !b.failures.empty(); }));
    EXPECT_EQ(b.failures.back(), std::pair(Operation::rejoin_room, Reason::rejoin_expired));
    // The refused rejoin leaves B in the lobby with its link up, so a plain join can follow at
    // once. The number 2 is not given out again.
    ASSERT_TRUE(join(b, "house"));
    EXPECT_EQ(b.room.local_actor(), 3) << "a new actor, without the old properties";
    EXPECT_TRUE(b.room.local_player()->props.empty());
}

// Pausing must hold back both the callbacks and the room's own view, and resuming must then
// deliver each change singly and in the order it was sent.
TEST(RoomsPause, WhatArrivesWhilePausedWaitsAndComesInOrder) {
    Server server;
    Client a("A"), b("B");
    ASSERT_TRUE(connect(a, server));
    ASSERT_TRUE(create(a, "house"));
    ASSERT_TRUE(connect(b, server) && join(b, "house"));
    std::vector<int32_t> seen;
    b.room.on.properties_changed = [&](uint16_t, const Properties& p) { seen.push_back(int_prop(p, "n")); };

    b.room.pause_messages();
    for (int32_t i = 1; i <= 5; ++i) ASSERT_TRUE(a.room.set_room_properties({{"n", i}}));
    ASSERT_TRUE(pump({&a, &b}, [&] { return int_prop(a.room.room().props, "n") == 5; }));
    // Give b's link the same chance to have them all; none may come through.
    for (int i = 0; i < 50; ++i) pump({&a, &b}, [] { return true; }), b.room.service();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(int_prop(b.room.room().props, "n"), -1) << "the room's view waits as well";

    b.room.resume_messages();
    // Five calls are expected, one for each write: a single merged change with the last value
    // would not satisfy the wait.
    ASSERT_TRUE(pump({&a, &b}, [&] { return seen.size() == 5; }));
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

}  // namespace
