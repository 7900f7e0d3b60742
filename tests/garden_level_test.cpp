// The garden as built, played through the runner with the stick and the jump: the carousel
// carries the pet round on the seat it walked into until it jumps off, the skateboard it gets
// off stands on its wheels as the level placed it, no trampoline throws it out, and a ball
// bumped as it sets off down a chute stays in it to the goal, and a ball carried down a slide
// is let go on the lawn; standing by the carousel is no ride; running on off a slide pays.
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

TEST_F(GardenLevel, NoTrampolineThrowsThePetOutOfTheGarden) {
    struct Case {
        const char* towards;
        float x, z, heading;  // where the run-up starts, and its way
    };
    // The fence is 0.9 m high, the house's back 3.2; a bounce goes up several metres.
    const Case cases[] = {{"the east fence", 11.7f, -6.0f, 90}, {"the house", 4.5f, -6.2f, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.towards);
        ok("log\nteleport #Player " + std::to_string(c.x) + " 0.05 " + std::to_string(c.z) +
           "\nset Pet.rotation [0, " + std::to_string(c.heading) + ", 0]\nrun 0.3\n"
           "input axis Vertical 1");
        // On and on at the fence, bounce after bounce.
        for (int i = 0; i < 16; ++i) {
            ok("run 0.5");
            const json p = get("#Player.position");
            EXPECT_LT(std::fabs(p[0].get<float>()), 16.0f) << p;
            EXPECT_GT(p[2].get<float>(), -13.0f) << p;
            EXPECT_LT(p[2].get<float>(), 13.0f) << p;
        }
        ok("input axis Vertical 0");
        EXPECT_EQ(json::parse(ok("log").at(0)).dump().find("fell below"), std::string::npos);
    }
}

TEST_F(GardenLevel, ABallBumpedAsItSetsOffDownAChuteStaysInItToTheGoal) {
    // As the sliding pet knocks it: along the chute, up, and to one side or the other.
    struct Push {
        float along, up, side;  // m/s
    };
    const Push pushes[] = {{3, 1.5f, 1.5f}, {3, 1.5f, -1.5f}, {2, 2, 1}, {2, 2, -1}};
    for (const char* slide : {"Zluta", "Oranzova", "Modra", "Zelena"}) {
        const std::string chute = std::string("Slides/Slide_") + slide + "/Chute0";
        const std::string ball = std::string("Balls/Ball_") + slide;
        // The chute's first piece points down it: its heading from its turn (x, y, z, w).
        const json q = get(chute + ".rotation");
        const float h = 2.0f * std::atan2(q[1].get<float>(), q[3].get<float>());
        for (const Push& p : pushes) {
            SCOPED_TRACE(std::string(slide) + " along " + std::to_string(p.along) + " up " +
                         std::to_string(p.up) + " side " + std::to_string(p.side));
            const float vx = std::sin(h) * p.along + std::cos(h) * p.side;
            const float vz = std::cos(h) * p.along - std::sin(h) * p.side;
            ok("load dum1MPZahrada\nrun 0.5\nteleport " + ball + " " + chute + " 0 0.25 0\nset " +
               ball + ".Rigidbody.velocity [" + std::to_string(vx) + ", " + std::to_string(p.up) +
               ", " + std::to_string(vz) + "]\nrun 6");
            EXPECT_EQ(get("#Player.kockaskript.ballActual"), 1) << get(ball + ".position");
        }
    }
}

}  // namespace

TEST_F(GardenLevel, ABallCarriedDownTheYellowSlideIsLetGoOnTheLawnAndStaysThere) {
    ok("set Pet.rotation [0, 0, 0]\nteleport #Player Slides/Slide_Zluta/Zluta_skluzavka\nframes 2");
    ASSERT_EQ(get("#Player.kockaskript.skluzavka"), true);
    ok("teleport Balls/Ball_Pool_1 #Player 0 0.25 0.3\nframes 3");
    ASSERT_EQ(get("#Player.kockaskript.mic.parent.name"), "Pet") << "the ball rides along";
    ok("run 1");
    EXPECT_GT(get("#Player.kockaskript.mic.position")[1].get<float>(), 0.0f) << "while carried";
    ok("run 7");
    EXPECT_EQ(get("#Player.kockaskript.mic.parent"), nullptr) << "let go at the slide's end";
    const float y = get("#Player.kockaskript.mic.position")[1].get<float>();
    EXPECT_GT(y, 0.0f) << "the ball sank through the lawn";
    EXPECT_LT(y, 0.5f) << "and lies on it";
}

TEST_F(GardenLevel, StandingBesideTheTurningCarouselCountsNoRide) {
    // Round the carousel (at 10, 9; seats 1.35 m out), the pet's nose by the seats' path,
    // for a whole turn each: only a seat taken counts.
    const float spots[][2] = {{10, 6.95f}, {12.05f, 9}, {10, 11.05f}, {7.95f, 9}};
    for (const auto& s : spots) {
        ok("teleport #Player " + std::to_string(s[0]) + " 0.05 " + std::to_string(s[1]) +
           "\nrun 12.5");
        if (get("#Player.kockaskript.kolotoc") == true) continue;  // a seat took it: a ride
        EXPECT_EQ(get("#Player.kockaskript.rideActual"), 0) << "at " << s[0] << ", " << s[1];
    }
}

TEST_F(GardenLevel, APetThatKeepsRunningOffTheYellowSlideIsPaid) {
    // The level's first slide never pays; this is a later one, the stick held all the way.
    ok("set #Player.kockaskript.bezOdmeny false\nset Pet.rotation [0, 0, 0]\n"
       "teleport #Player Slides/Slide_Zluta/Zluta_skluzavka\ninput axis Vertical 1\nframes 2");
    ASSERT_EQ(get("#Player.kockaskript.skluzavka"), true);
    const int before = get("#Player.kockaskript.skore").get<int>();
    ok("run 4.5");
    EXPECT_EQ(get("#Player.kockaskript.skluzavka"), false);
    EXPECT_GE(get("#Player.kockaskript.skore").get<int>() - before, 50)
        << "ran into the dead zone";
}
