// Walk routes over a house with floors at several heights: every point stands on a floor that
// is there, and the route climbs to a raised room only by steps the pet can take; asking again
// with a planner that remembers what it has tested gives the same route.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "game/profile/profile_keys.h"
#include "game_session.h"
#include "scripted_player.h"
#include "walk_planner.h"

namespace {

glm::vec3 vec(const nlohmann::json& p) {
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

TEST(WalkPlanner, RoutesStandOnRealFloorsAndClimbOnlyByStepsTheSameWhenAskedAgain) {
    testkit::GameSession game(BH_DATA_DIR);
    game::profile::first_start(game.engine().prefs());
    play::ScriptedPlayer reads(game.runner(), game.out(), game.err());
    ASSERT_TRUE(reads.ok("pref set single int 1\nload _dum9\nrun 0.5")) << reads.failure();
    engine::PhysicsWorld& physics = game.engine().physics();
    glm::vec3 from = vec(reads.get("#Player.position"));

    play::WalkPlanner planner(physics);
    // Up the flight into the raised rooms and back down it, each walk from where the last
    // ended, one planner all along: down, it crosses cells it first tested on the way up.
    struct Case {
        std::string thing;
        float floor_y;  // m: where the pet stands by it
    };
    for (const Case& c : {Case{"Nursery/carpet_nursery_5", 1.2f}, {"Master/Vase_8", 1.2f},
                          {"Study/carpet_study_4", 0.0f}, {"Bedroom/Vase_6", 0.0f}}) {
        SCOPED_TRACE(c.thing);
        const glm::vec3 at = vec(reads.get(c.thing + ".position"));
        auto near = [&](glm::vec3 p) { return play::flat(p, at) < 1.2f; };
        const std::vector<glm::vec3> route = planner.route(from, near, at);
        ASSERT_GE(route.size(), 2u);
        EXPECT_TRUE(near(route.back()));
        EXPECT_NEAR(route.back().y, c.floor_y, 0.05f) << "ends on the wrong floor";
        for (size_t i = 1; i < route.size(); ++i) {
            const glm::vec3 a = route[i - 1], b = route[i];
            // Cell to next cell; the first step leaves from anywhere in the pet's cell.
            EXPECT_LE(play::flat(a, b), play::WalkPlanner::kCell * (i == 1 ? 2.2f : 1.5f)) << i;
            EXPECT_LE(b.y - a.y, 0.16f) << "a step up at " << i;
            // Right under each point lies the floor it names.
            engine::RaycastHit hit;
            ASSERT_TRUE(physics.line_cast(b + glm::vec3(0, 0.3f, 0), b - glm::vec3(0, 0.3f, 0),
                                          hit, engine::kAllLayers, false, true))
                << "no floor under " << i;
            EXPECT_NEAR(hit.point.y, b.y, 0.05f) << i;
        }
        EXPECT_EQ(planner.route(from, near, at), route) << "a second time";
        from = route.back();
    }
}

}  // namespace
