// The garden as built, played through the runner with the stick and the jump: the carousel
// carries the pet round on the seat it walked into until it jumps off, and the skateboard it
// gets off stands on its wheels as the level placed it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/prefs.h"
#include "game_session.h"

namespace {
using nlohmann::json;

class GardenLevel : public ::testing::Test {
  protected:
    GardenLevel() : game_(BH_DATA_DIR) {
        game_.engine().prefs().set_int("single", 1);
        ok("load dum1MPZahrada\nrun 0.5");
    }
    std::vector<std::string> ok(const std::string& script) { return game_.ok(script); }
    json get(const std::string& target) { return json::parse(ok("get " + target).at(0)); }
    static float flat_distance(const json& a, const json& b) {
        return std::hypot(a[0].get<float>() - b[0].get<float>(),
                          a[2].get<float>() - b[2].get<float>());
    }
    // The carousel's seat nearest the pet, and how far it is.
    float nearest_seat(std::string* which = nullptr) {
        const json pet = get("#Player.position");
        float best = 1e9f;
        for (const json& t : json::parse(ok("find Seat_").at(0))) {
            const std::string seat = t.get<std::string>();
            const json p = get(seat + ".position");
            const float d = flat_distance(pet, p);
            if (d < best) {
                best = d;
                if (which) *which = seat;
            }
        }
        return best;
    }

    testkit::GameSession game_;
};

TEST_F(GardenLevel, TheCarouselCarriesThePetRoundOnItsSeatUntilItJumpsOff) {
    // South of the carousel, walking in until a seat coming round takes the pet.
    ok("teleport #Player 10 0.05 5.5\nset Pet.rotation [0, 0, 0]\nrun 0.3\ninput axis Vertical 1");
    bool seated = false;
    for (int i = 0; i < 40 && !seated; ++i) {
        ok("run 0.05");
        seated = get("#Player.kockaskript.kolotoc") == true;
    }
    ASSERT_TRUE(seated) << "no seat took the pet";
    ok("input axis Vertical 0\nrun 0.2");
    std::string seat;
    EXPECT_LT(nearest_seat(&seat), 0.25f) << "the pet sits on the seat it walked into";
    const json boarded = get("#Player.position");
    // A quarter of the way round (the carousel turns once in 12 s), on that seat all along.
    for (int i = 0; i < 6; ++i) {
        ok("run 0.5");
        std::string now;
        EXPECT_LT(nearest_seat(&now), 0.25f) << "after " << 0.5 * (i + 1) << " s";
        EXPECT_EQ(now, seat);
        EXPECT_EQ(get("#Player.kockaskript.kolotoc"), true);
    }
    const json carried = get("#Player.position");
    EXPECT_GT(flat_distance(boarded, carried), 1.5f) << boarded << " " << carried;
    EXPECT_LT(carried[1].get<float>(), 0.4f) << "on the seat, not over it";
    // A jump takes it off where it is, onto the still base: no launch, no more riding.
    ok("input key space down\nframes 2\ninput key space up\nrun 1");
    EXPECT_EQ(get("#Player.kockaskript.kolotoc"), false);
    const json off = get("#Player.position");
    EXPECT_LT(flat_distance(carried, off), 0.5f) << carried << " " << off;
    EXPECT_LT(off[1].get<float>(), 0.3f);
}

TEST_F(GardenLevel, TheSkateboardLeftBehindStandsOnItsWheelsAsTheLevelPlacedIt) {
    const std::string board = "Patio/Skateboard";
    const json placed = get(board + ".position");
    // Up to the board from the west, on, a ride across the patio, off.
    ok("teleport #Player 6.6 0.05 -11\nset Pet.rotation [0, 90, 0]\nrun 0.3\n"
       "input axis Vertical 1\nrun 0.6\ninput axis Vertical 0\nrun 0.2");
    ASSERT_EQ(ok("shown UIRoot/Controls/SkateButton")[0], "true");
    ok("click UIRoot/Controls/SkateButton\nrun 0.3\ninput axis Vertical 1\nrun 1.5\n"
       "input axis Vertical 0\nrun 0.3");
    ASSERT_EQ(get("#Player.kockaskript.naSkatu"), true);
    ok("click UIRoot/Controls/SkateOffButton\nrun 0.3");
    const json left = get(board + ".position");
    EXPECT_GT(flat_distance(placed, left), 1.0f) << "left where the pet got off";
    EXPECT_NEAR(left[1].get<float>(), placed[1].get<float>(), 0.01f)
        << "at the height the level stood it on its wheels";
}

}  // namespace
