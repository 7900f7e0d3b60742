// The supermarket's own behaviour, played through the runner on the level itself: the shelf
// camera (only in "market"), billboards counted once, the guard sent back to his post, and only
// idle shoppers startled.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/prefs.h"
#include "game_session.h"

namespace {
using nlohmann::json;

const std::string kGuard = "People/Post_M_Guard/M_Guard";

class MarketLevel : public ::testing::Test {
  protected:
    void start(testkit::GameSession& game, const std::string& scene = "market") {
        game.engine().prefs().set_int("single", 1);
        game.ok("load " + scene + "\nrun 0.5");
    }
    static json one(testkit::GameSession& game, const std::string& line) {
        return json::parse(game.ok(line).at(0));
    }
    static float flat_distance(const json& a, const json& b) {
        return std::hypot(a[0].get<float>() - b[0].get<float>(),
                          a[2].get<float>() - b[2].get<float>());
    }
};

TEST_F(MarketLevel, TheShelfCameraComesInOffAShelfOnlyInTheSupermarket) {
    // The same hall under a house's name: there the camera keeps the place the scene gave it.
    testkit::DataCopy data("market_camera", {}, R"({"start": "market", "scenes": {
        "market": "market.json", "dum4": "market.json"}})");
    struct Case {
        const char* scene;
        bool moves;
    };
    for (const Case& c : {Case{"market", true}, Case{"dum4", false}}) {
        SCOPED_TRACE(c.scene);
        testkit::GameSession game(data.dir());
        start(game, c.scene);
        const std::string cam = "Pet/Cameras/NormalCamera";
        const json placed = one(game, "get " + cam + ".localPosition");
        // In the aisle between the first two shelves, the back to the one at x = -6: the
        // camera's place behind the pet is inside it.
        game.ok("teleport #Player -7.05 0.05 3\nset Pet.rotation [0, -90, 0]\nrun 3");
        const json now = one(game, "get " + cam + ".localPosition");
        const float length = std::hypot(now[0].get<float>(), now[1].get<float>(),
                                        now[2].get<float>());
        if (c.moves) {
            EXPECT_LT(length, 0.8f) << now;
            EXPECT_LT(one(game, "get " + cam + ".kamera.distance").get<float>(), 0.8f);
            // Out in the open it goes back out as far as it may.
            game.ok("teleport #Player 0 0.05 -3\nset Pet.rotation [0, 0, 0]\nrun 4");
            const json back = one(game, "get " + cam + ".localPosition");
            const float far = one(game, "get " + cam + ".kamera.maxDistance").get<float>();
            EXPECT_NEAR(std::hypot(back[1].get<float>(), back[2].get<float>()), far, 0.02f)
                << back;
        } else {
            EXPECT_NEAR(now[2].get<float>(), placed[2].get<float>(), 1e-4f) << now;
            EXPECT_NEAR(length, std::hypot(placed[1].get<float>(), placed[2].get<float>()), 1e-4f);
        }
    }
}

TEST_F(MarketLevel, ABillboardCountsOnceWhateverZoneItLandsIn) {
    testkit::GameSession game(BH_DATA_DIR);
    start(game);
    const std::string board = "Billboards/Billboard_1", zone = "BillboardZones/BillboardZone_1";
    auto cedule = [&] { return one(game, "get #Player.kockaskript.cedule").get<int>(); };
    game.ok("teleport " + board + " " + zone + " 0 0.2 0.3\nrun 0.5");
    EXPECT_EQ(cedule(), 1);
    EXPECT_EQ(one(game, "get " + board + ".tag"), "Untagged");
    // Out of the zone and in again, or into another zone: it has counted.
    game.ok("teleport " + board + " 0 0.5 -6\nrun 0.5\nteleport " + board + " " + zone +
            " 0 0.2 0.3\nrun 0.5\nteleport " + board +
            " BillboardZones/BillboardZone_2 0 0.2 0.3\nrun 0.5");
    EXPECT_EQ(cedule(), 1);
    // Another board in the first zone counts.
    game.ok("teleport Billboards/Billboard_2 " + zone + " 0 0.2 0.3\nrun 0.5");
    EXPECT_EQ(cedule(), 2);
}

TEST_F(MarketLevel, TheGuardIsBackAtHisPostAfterFifteenSecondsOfChasingAndOnTheDoormat) {
    testkit::GameSession game(BH_DATA_DIR);
    start(game);
    const json post = one(game, "get " + kGuard + ".position");
    auto state = [&] { return one(game, "get " + kGuard + ".BehaviourMachine.state"); };
    EXPECT_EQ(state(), "Idle");
    // Within his sight, off the doormat: he follows the pet and stands by it.
    game.ok("teleport #Player 9 0.05 -7.5");
    int frames = 0;
    while (state() != "Seek" && frames < 120) {
        game.ok("frames 1");
        ++frames;
    }
    ASSERT_EQ(state(), "Seek");
    game.ok("run 14.5");
    EXPECT_EQ(state(), "Seek");
    EXPECT_GT(flat_distance(one(game, "get " + kGuard + ".position"), post), 1.5f);
    // Fifteen seconds on he is put back at his post, though he still chases after.
    float nearest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        game.ok("frames 1");
        nearest = std::min(nearest, flat_distance(one(game, "get " + kGuard + ".position"), post));
    }
    EXPECT_LT(nearest, 0.05f);

    // The pet led across the doormat: the guard following steps on it and is sent home at
    // once, long before his fifteen seconds are up.
    testkit::GameSession again(BH_DATA_DIR);
    start(again);
    // Step by step, never so far ahead that he gives up.
    again.ok("teleport #Player 9 0.05 -7.5\nrun 2\nteleport #Player 5 0.05 -8.8\nrun 3\n"
             "teleport #Player 2.2 0.05 -9\nrun 3\nteleport #Player -2.8 0.05 -9");
    ASSERT_EQ(one(again, "get " + kGuard + ".BehaviourMachine.state"), "Seek");
    int home_after = -1;
    for (int i = 0; i < 360 && home_after < 0; ++i) {
        again.ok("frames 1");
        if (flat_distance(one(again, "get " + kGuard + ".position"), post) < 0.05f) home_after = i;
    }
    ASSERT_GE(home_after, 0) << "the guard never came back from the doormat";
    EXPECT_LT(8.0f + float(home_after) / 60.0f, 14.0f);
}

TEST_F(MarketLevel, OnlyAnIdleShopperDucksOrCheersAtThePetOrACrashingTelevision) {
    testkit::GameSession game(BH_DATA_DIR);
    start(game);
    struct Case {
        const char* figure;
        const char* before;
        bool startled;
    };
    const Case cases[] = {{"People/Post_M_Shopper_1/M_Shopper_1", "Idle", true},
                          {"People/Post_M_Walker_1/M_Walker_1", "Patrol", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        const std::string fsm = std::string(c.figure) + ".BehaviourMachine.state";
        EXPECT_EQ(one(game, "get " + fsm), c.before);
        game.ok(std::string("teleport #Player ") + c.figure + " 0 0.05 -0.8\nframes 3");
        const std::string s = one(game, "get " + fsm).get<std::string>();
        if (c.startled)
            EXPECT_TRUE(s == "Duck" || s == "Cheer") << s;
        else
            EXPECT_EQ(s, c.before);
        game.ok("teleport #Player 0 0.05 -8.4\nrun 0.5");
    }
    // The shopper by the televisions, the pet far away: a set dropped onto the floor.
    const std::string watcher = "People/Post_M_Shopper_5/M_Shopper_5.BehaviourMachine.state";
    EXPECT_EQ(one(game, "get " + watcher), "Idle");
    game.ok("teleport Electronics/TV_1 -1.6 1.6 9.0\nrun 1");
    const std::string s = one(game, "get " + watcher).get<std::string>();
    EXPECT_TRUE(s == "Duck" || s == "Cheer") << s;
}

}  // namespace
