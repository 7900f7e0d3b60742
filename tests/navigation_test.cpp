// Walking on the level's navigation mesh: paths round walls, cut-off and off-mesh points, agents
// switched off and placed by code, two agents passing, ramps and stairs, levels that cannot be
// walked, the same walk twice, and behaviours that keep their walker's way between plans.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/runner/script_runner.h"
#include "engine/behaviour/behaviour_machine.h"
#include "engine/core/log.h"
#include "engine/core/log_buffer.h"
#include "engine/engine.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_manager.h"
#include "test_options.h"

namespace {

using engine::NavMover;
using Status = engine::NavMover::PathStatus;

// Scenes are loaded by bare name from this fixture folder, so "yard" or "patrol" below names a
// scene kept there.
const std::filesystem::path kDir = std::filesystem::path(BH_FIXTURE_DIR) / "scenes" / "nav";
// The time step is fixed, so frame counts stand for exact game time: 60 frames are one second and
// 45 are 0.75 s, however fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;

// Height is left out, so a small offset in y cannot spoil a check of arrival. Tests that care
// about height check y separately.
float flat_distance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Owns one engine with one scene loaded. The objects and agents it hands out belong to that
// engine's world, so a test keeps its NavLevel alive for as long as it uses them.
struct NavLevel {
    std::unique_ptr<engine::Engine> e;

    // The seed has a fixed default, so two levels made from the same scene start from the same
    // random state. The load is checked with EXPECT because an ASSERT returns from its function,
    // which a constructor cannot do with a value.
    explicit NavLevel(const char* scene, uint64_t seed = 0x5eed) {
        engine::Log::set_echo(false);
        e = std::make_unique<engine::Engine>(testkit::engine_options(kDir, seed));
        std::string error;
        EXPECT_TRUE(e->scenes().load(scene, &error)) << error;
    }
    engine::Object& obj(const char* path) const {
        engine::Object* o = testkit::object_at(e->world(), path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    engine::NavAgent& agent(const char* path) const {
        return *obj(path).get_component<engine::NavAgent>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            e->frame(kFrame);
    }
    // Frames until `done` holds (checked after each), at most `seconds` of them.
    template <class F>
    bool run_until(F&& done, double seconds) {
        // 20 s comes to about 1200 frames. Since the check follows the step, at least one frame
        // runs even if the condition already holds, and a limit shorter than one frame returns
        // false without checking it.
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            e->frame(kFrame);
            if (done()) return true;
        }
        return false;
    }
    std::vector<std::string> nav_lines() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match nowhere but at the start, so this keeps
        // lines that begin with the prefix and skips those that merely contain it.
        for (const std::string& l : e->log().since(0))
            if (l.rfind("navigation:", 0) == 0) out.push_back(l);
        return out;
    }
};

TEST(NavigationPaths, AFigureWalksRoundTheWallToThePointBehindIt) {
    NavLevel lv("yard");
    engine::Object& walker = lv.obj("Walker");
    // Behaviours find the agent through the interface alone.
    NavMover* mover = walker.get_component<NavMover>();
    ASSERT_NE(mover, nullptr);
    const glm::vec3 goal(0, 0, 3);
    // No frame runs between this call and the checks below it, so the way and its length must be
    // ready as soon as the call returns.
    ASSERT_TRUE(mover->set_destination(goal));
    EXPECT_EQ(mover->path_status(), Status::Complete);
    // Straight through the wall is 6 m; round its end at x = ±4 it is more than 10.
    EXPECT_GT(mover->remaining_distance(), 9.5f);

    int moving = 0, facing = 0;
    const bool there = lv.run_until(
        [&] {
            // The figure's middle must stay out of a box reaching 4 m either way in x and 0.3 m
            // either way in z. Checking after each frame catches a short cut through the wall that
            // the final position would not show.
            const glm::vec3 p = walker.position();
            EXPECT_FALSE(std::abs(p.x) < 4.0f && std::abs(p.z) < 0.1f + 0.2f)
                << "in the wall at x " << p.x;
            EXPECT_NEAR(p.y, 0.0f, 0.1f);
            const glm::vec3 v = lv.agent("Walker").velocity();
            // Slow frames are not judged: near standstill the velocity has no useful direction,
            // and normalising a zero vector gives no valid one.
            if (glm::length(v) > 1.0f) {
                ++moving;
                // For two unit vectors the dot product is the cosine of the angle between them, so
                // a value above cos 20°, about 0.94, means the figure looks within 20 degrees of
                // its motion.
                if (glm::dot(glm::normalize(v), walker.forward()) > std::cos(glm::radians(20.0f)))
                    ++facing;
            }
            return mover->arrived();
        },
        20.0);
    ASSERT_TRUE(there) << "stopped at x " << walker.position().x << " z " << walker.position().z;
    EXPECT_LE(flat_distance(walker.position(), goal), mover->stopping_distance() + 0.05f);
    // It turns towards its motion at its angular speed: all but the first moments face it.
    EXPECT_GT(moving, 200);
    // Whole-number arithmetic: with 250 moving frames at least 225 must face the motion. The check
    // on moving above keeps this from passing on a handful of frames.
    EXPECT_GE(facing, moving * 9 / 10) << facing << " of " << moving;
    EXPECT_FLOAT_EQ(mover->remaining_distance(), 0.0f);
    // One more second of frames after arrival must leave it in place, which shows that arriving
    // ends the motion as well as setting a flag.
    const glm::vec3 stop = walker.position();
    lv.frames(60);
    EXPECT_LT(flat_distance(walker.position(), stop), 0.05f) << "it walks on once there";
}

TEST(NavigationPaths, TheWayLeftIsMeasuredFromWhereTheAgentStandsNow) {
    NavLevel lv("yard");
    engine::Object& walker = lv.obj("Walker");
    engine::NavAgent& agent = lv.agent("Walker");
    const glm::vec3 goal(0, 0, 3);
    ASSERT_TRUE(agent.set_destination(goal));
    const float planned = agent.remaining_distance();
    engine::NavMesh& mesh = *lv.e->navigation().mesh();
    float before = planned;
    // Read between steps at a few moments of the walk round the wall, the way left is the
    // length of a way planned afresh from there.
    for (int check = 0; check < 4; ++check) {
        // The three checks on the mesh, the fresh plan and the agent fall between frames, so they
        // all see the same position.
        lv.frames(45);
        ASSERT_FALSE(agent.arrived());
        glm::vec3 on;
        engine::NavPolyRef poly = 0;
        // The walker's position need not lie exactly on the mesh, so it is first moved to the
        // nearest point there. The search also gives the polygon that find_path needs as its
        // start.
        ASSERT_TRUE(mesh.nearest(walker.position(), {1, 2, 1}, on, poly));
        const float fresh = mesh.find_path(on, poly, goal, {1, 2, 1}).length;
        const float left = agent.remaining_distance();
        EXPECT_NEAR(left, fresh, 0.3f) << "after " << (check + 1) * 45 << " frames";
        // 45 frames at 2 m/s cover up to 1.5 m, so a drop of more than 1 m leaves room for
        // speeding up, yet fails if the value is still the one from the last plan.
        EXPECT_LT(left, before - 1.0f) << "it walks at 2 m/s";
        before = left;
    }
}

TEST(NavigationPaths, APointCutOffIsPartialAndTheAgentStopsAtTheNearestPoint) {
    NavLevel lv("yard");
    engine::Object& walker = lv.obj("Walker");
    engine::NavAgent& agent = lv.agent("Walker");
    const glm::vec3 pen(6, 0, 6);
    // A partial way still counts as accepted: the call returns true, and the status alone tells
    // that the goal itself cannot be reached.
    ASSERT_TRUE(agent.set_destination(pen));
    EXPECT_EQ(agent.path_status(), Status::Partial);
    // Just outside a wall of the pen (its outer faces 1.1 m from the middle, plus the radius).
    const float end_off = flat_distance(agent.path_end(), pen);
    EXPECT_GT(end_off, 1.1f);
    EXPECT_LT(end_off, 1.7f);
    // On a partial way, arrived() refers to the end of the path and not to the point asked for, so
    // it becomes true outside the pen.
    ASSERT_TRUE(lv.run_until([&] { return agent.arrived(); }, 20.0));
    EXPECT_EQ(agent.path_status(), Status::Partial);
    const glm::vec3 p = walker.position();
    // The pen is square, so the larger of the two axis offsets decides. A point 0.9 m off on both
    // axes is 1.27 m away in a straight line but still inside, and this test catches it.
    EXPECT_GT(std::max(std::abs(p.x - pen.x), std::abs(p.z - pen.z)), 1.1f) << "inside the pen";
    EXPECT_LT(flat_distance(p, agent.path_end()), agent.stopping_distance() + 0.05f);
}

TEST(NavigationPaths, APointOffTheMeshIsInvalidAndTheAgentStays) {
    NavLevel lv("yard");
    engine::Object& walker = lv.obj("Walker");
    engine::NavAgent& agent = lv.agent("Walker");
    // The start is taken after two frames, so a first adjustment of the figure's position does not
    // count as walking.
    lv.frames(2);
    const glm::vec3 start = walker.position();
    EXPECT_FALSE(agent.set_destination({40, 0, 40}));
    EXPECT_EQ(agent.path_status(), Status::Invalid);
    lv.frames(120);
    EXPECT_LT(glm::length(walker.position() - start), 1e-3f);
    // Having nothing left to walk is not the same as having arrived: without a valid way the
    // distance reads 0 while arrived() stays false.
    EXPECT_FALSE(agent.arrived());
    EXPECT_FLOAT_EQ(agent.remaining_distance(), 0.0f);
}

TEST(NavigationSwitch, OffTheObjectIsLeftAloneAndOnAgainItWalksFromWhereItStands) {
    NavLevel lv("yard");
    engine::Object& walker = lv.obj("Walker");
    engine::NavAgent& agent = lv.agent("Walker");
    ASSERT_TRUE(agent.set_destination({0, 0, 3}));
    lv.frames(60);
    // Switching off drops the way at once, which the None status shows, so the walk must be asked
    // for again after switching on.
    agent.set_agent_enabled(false);
    EXPECT_FALSE(agent.agent_enabled());
    EXPECT_EQ(agent.path_status(), Status::None);
    const glm::vec3 held = walker.position();
    lv.frames(60);
    // Exact equality is meant here: while off, the agent must not write the position at all, not
    // even the same place with a rounding error.
    EXPECT_EQ(walker.position(), held);

    const glm::vec3 placed(-6, 0, 5);
    walker.set_position(placed);
    lv.frames(30);
    EXPECT_EQ(walker.position(), placed);

    agent.set_agent_enabled(true);
    const glm::vec3 goal(6, 0, -6);
    ASSERT_TRUE(agent.set_destination(goal));
    lv.frames(5);  // a few crowd steps (they run with the physics, not every frame)
    // If the agent kept its place from before it was switched off, the first steps would pull the
    // figure back there, far outside 0.2 m.
    EXPECT_LT(flat_distance(walker.position(), placed), 0.2f) << "it went back to where it was";
    ASSERT_TRUE(lv.run_until([&] { return agent.arrived(); }, 20.0));
    EXPECT_LE(flat_distance(walker.position(), goal), agent.stopping_distance() + 0.05f);
}

TEST(NavigationSwitch, PlacedByCodeWhileOnItGoesOnFromThere) {
    NavLevel lv("yard");
    engine::Object& walker = lv.obj("Walker");
    engine::NavAgent& agent = lv.agent("Walker");
    const glm::vec3 goal(0, 0, 3);
    ASSERT_TRUE(agent.set_destination(goal));
    lv.frames(30);
    const glm::vec3 placed(6, 0, -6);
    // No new destination is given after the move: the agent has to take up the new place and still
    // reach its old goal from there.
    walker.set_position(placed);
    lv.frames(5);
    EXPECT_LT(flat_distance(walker.position(), placed), 0.2f) << "it went back to where it was";
    ASSERT_TRUE(lv.run_until([&] { return agent.arrived(); }, 20.0));
    EXPECT_LE(flat_distance(walker.position(), goal), agent.stopping_distance() + 0.05f);
}

// A patrolling or seeking figure keeps the way it planned rather than planning it again and
// again; whatever takes that way from it must still make it plan anew.
TEST(NavigationBehaviour, AWalkerThatLostItsWayOrWhoseGoalMovedPlansAgain) {
    // Each case puts the walker in a behaviour state, disturbs it through upset and names the
    // point it must reach afterwards. Where code sends it to (6, 0, -6), that point is still (0,
    // 0, 6): the patrol has to win its walker back.
    struct Case {
        const char* what;
        const char* state;
        std::function<void(NavLevel&)> upset;
        glm::vec3 goal;  // where it must end up
    };
    const std::vector<Case> cases = {
        {"patrol: switched off and on again", "Patrol",
         [](NavLevel& lv) {
             lv.agent("Walker").set_agent_enabled(false);
             lv.frames(30);
             lv.agent("Walker").set_agent_enabled(true);
         },
         {0, 0, 6}},
        {"patrol: its point moved", "Patrol",
         [](NavLevel& lv) { lv.obj("Route/P1").set_position({-6, 0, 6}); }, {-6, 0, 6}},
        {"patrol: sent elsewhere by code", "Patrol",
         [](NavLevel& lv) { lv.agent("Walker").set_destination({6, 0, -6}); }, {0, 0, 6}},
        {"seek: switched off and on again", "Seek",
         [](NavLevel& lv) {
             lv.agent("Walker").set_agent_enabled(false);
             lv.frames(30);
             lv.agent("Walker").set_agent_enabled(true);
         },
         {6, 0, 6}},
        {"seek: its target moved", "Seek",
         [](NavLevel& lv) { lv.obj("Post").set_position({-6, 0, 2}); }, {-6, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh level, since the cases move route points and targets that would
        // otherwise stay moved for the next one.
        NavLevel lv("patrol");
        engine::Object& walker = lv.obj("Walker");
        auto* machine = walker.get_component<engine::BehaviourMachine>();
        ASSERT_NE(machine, nullptr);
        ASSERT_TRUE(machine->change_state(c.state));
        // One second lets the behaviour plan and set off first, so that upset disturbs a way
        // already in use.
        lv.frames(60);
        c.upset(lv);
        // Nearness to the goal is tested instead of arrived(), which would also be true at a wrong
        // destination.
        const bool there = lv.run_until(
            [&] { return flat_distance(walker.position(), c.goal) < 0.4f; }, 20.0);
        EXPECT_TRUE(there) << "stopped at x " << walker.position().x << " z "
                           << walker.position().z;
    }
}

TEST(NavigationCrowd, TwoAgentsCrossingKeepApart) {
    NavLevel lv("crossing");
    engine::NavAgent& ann = lv.agent("Ann");
    engine::NavAgent& bob = lv.agent("Bob");
    for (engine::NavAgent* a : {&ann, &bob})
        a->set_stopping_distance(0.2f);
    ASSERT_TRUE(ann.set_destination({4, 0, 0}));
    ASSERT_TRUE(bob.set_destination({-4, 0, 0}));
    // Starts above any gap expected here, so the first frame replaces it and the minimum then
    // follows the closest pass.
    float closest = 100.0f;
    const bool both = lv.run_until(
        [&] {
            closest =
                std::min(closest, flat_distance(ann.object().position(), bob.object().position()));
            // Both must have arrived in the same frame, so the one that gets there first has to
            // stay arrived while the other finishes.
            return ann.arrived() && bob.arrived();
        },
        30.0);
    EXPECT_TRUE(both);
    // Bodies touch when their middles are the sum of the two radii apart. Local avoidance may let
    // them overlap by up to 0.1 m.
    EXPECT_GE(closest, ann.radius() + bob.radius() - 0.1f);
    EXPECT_LT(flat_distance(ann.object().position(), {4, 0, 0}), 0.3f);
    EXPECT_LT(flat_distance(bob.object().position(), {-4, 0, 0}), 0.3f);
}

TEST(NavigationCrowd, TheSameWalkTwiceEndsTheSame) {
    // Each call builds its own engine with the same default seed, so nothing carries over from one
    // walk to the next. Six seconds give 360 frames and 720 positions.
    auto walk = [] {
        NavLevel lv("crossing");
        lv.agent("Ann").set_destination({4, 0, 0});
        lv.agent("Bob").set_destination({-4, 0, 0});
        std::vector<glm::vec3> track;
        for (int i = 0; i < 60 * 6; ++i) {
            lv.frames(1);
            track.push_back(lv.obj("Ann").position());
            track.push_back(lv.obj("Bob").position());
        }
        return track;
    };
    const auto first = walk(), second = walk();
    ASSERT_EQ(first.size(), second.size());
    // Positions are compared exactly, since a small drift would show that the walk depends on
    // something besides its input. Ann has the even entries and Bob the odd ones, so entry 7 is
    // Bob in frame 3, hence i / 2.
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "frame " << i / 2;
}

TEST(NavigationGround, RampsAndStairsWithinClimbAndSlopeAreWalkedASteeperRampIsNot) {
    struct Case {
        const char* what;
        glm::vec3 top;
        Status status;
        bool reached;
    };
    const Case cases[] = {
        {"30 degree ramp", {-5, 1, 6}, Status::Complete, true},
        {"0.2 m stairs", {5, 1, 6}, Status::Complete, true},
        {"50 degree ramp", {0, 1, 6}, Status::Partial, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavLevel lv("slopes");
        engine::NavAgent& agent = lv.agent("Climber");
        // This holds for the steep ramp too, as its top gives a partial way. The agent must then
        // arrive at the end of that way, below the ramp.
        ASSERT_TRUE(agent.set_destination(c.top));
        EXPECT_EQ(agent.path_status(), c.status);
        lv.run_until([&] { return agent.arrived(); }, 25.0);
        EXPECT_TRUE(agent.arrived());
        const glm::vec3 p = agent.object().position();
        if (c.reached) {
            EXPECT_LE(flat_distance(p, c.top), agent.stopping_distance() + 0.05f);
            // The flat distance would also accept a figure standing at ground level under the top,
            // so the height is checked as well.
            EXPECT_NEAR(p.y, 1.0f, 0.1f);
        } else {
            EXPECT_LT(p.y, 0.5f) << "up the steep ramp";
        }
    }
}

TEST(NavigationGround, ALevelWithNothingToWalkOnLogsOnceAndItsAgentsAreInvalid) {
    struct Case {
        const char* scene;
        const char* says;
    };
    const Case cases[] = {
        {"bare", "no fixed colliders"},
        {"poles", "nothing walkable among 2 fixed colliders"},
        {"huge", "more than the 400.0 m a side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        NavLevel lv(c.scene);
        // The status must already be Invalid before the test asks for a destination, so an agent
        // learns of the failed level by itself.
        lv.frames(30);
        engine::NavAgent& agent = lv.agent("Walker");
        EXPECT_EQ(agent.path_status(), Status::Invalid);
        EXPECT_FALSE(agent.set_destination({1, 0, 1}));
        // Running on after the refused destination gives a second attempt the chance to log again.
        // The single line expected below shows that the failure is remembered.
        lv.frames(30);
        const auto lines = lv.nav_lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("scene \"" + std::string(c.scene) + "\""), std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_EQ(agent.path_status(), Status::Invalid);
    }
}

TEST(NavigationGround, OnlyLevelsWithAgentsBakeAndALoadDropsTheOldMesh) {
    NavLevel lv("yard");
    lv.frames(2);
    EXPECT_TRUE(lv.e->navigation().tried());
    EXPECT_NE(lv.e->navigation().mesh(), nullptr);
    std::string error;
    ASSERT_TRUE(lv.e->scenes().load("quiet", &error)) << error;
    lv.frames(30);
    // tried() tells a level that was never baked from one whose bake failed, which a missing mesh
    // alone could not. Here the second scene must have cleared it.
    EXPECT_FALSE(lv.e->navigation().tried());
    EXPECT_TRUE(lv.e->navigation().agents().empty());
}

TEST(NavigationGround, ABakeIsReusedOnlyForTheSameGroundAndSettings) {
    // Bakes are kept for levels played again: a copy must stand for exactly its own ground.
    auto floor = [](float half_x, glm::vec3 wall) {
        engine::NavGeometry g;
        // The floor's middle lies 0.1 m down with a half height of 0.1, so its top is at y = 0.
        // The wall stands on it from 0 to 2 m and is 6 m long on a floor 10 m deep, leaving ground
        // round both ends.
        g.add_box(glm::mat4(1.0f), {0, -0.1f, 0}, {half_x, 0.1f, 5});
        g.add_box(glm::mat4(1.0f), wall, {0.2f, 1, 3});
        return g;
    };
    engine::NavBakeParams wide;
    wide.agent_radius = 0.6f;
    struct Case {
        const char* what;
        engine::NavGeometry ground;
        engine::NavBakeParams params;
    };
    // The first ground comes back last, after different ones have been baked in between, so a kept
    // copy must be found by its content and not by being the latest.
    const Case cases[] = {
        {"the first ground", floor(5, {0, 1, 0}), {}},
        {"a narrower floor", floor(3, {0, 1, 0}), {}},
        {"the wall moved", floor(5, {2, 1, 0}), {}},
        {"wider agents", floor(5, {0, 1, 0}), wide},
        {"the first ground again", floor(5, {0, 1, 0}), {}},
    };
    std::vector<std::unique_ptr<engine::NavMesh>> meshes;
    for (const Case& c : cases) {
        std::string error;
        meshes.push_back(engine::NavMeshBuilder::build(c.ground, c.params, error));
        ASSERT_NE(meshes.back(), nullptr) << c.what << ": " << error;
    }
    // What each mesh answers: its size and the nearest ground to points by the walls.
    auto answers = [](const engine::NavMesh& m) {
        // The first two points lie inside the wall's two possible places, at x = 0 and x = 2, and
        // the third near the corner of the wide floor, beyond the narrow one. A moved wall or a
        // smaller floor thus changes some answer.
        std::vector<float> out = {float(m.polygon_count()), m.lo().x, m.hi().x};
        for (glm::vec3 p :
             {glm::vec3(0.1f, 0, 0), glm::vec3(2.1f, 0, 0), glm::vec3(4.7f, 0, 4.7f)}) {
            glm::vec3 on{0.0f};
            engine::NavPolyRef poly = 0;
            // A miss is recorded as -99, a value no point on these floors can have, so finding
            // ground and finding none never look alike.
            out.push_back(m.nearest(p, {0.5f, 1, 0.5f}, on, poly) ? on.x : -99.0f);
            out.push_back(on.z);
        }
        return out;
    };
    // Runs over the three middle meshes. The last one is left out because it must equal the first.
    for (std::size_t i = 1; i + 1 < meshes.size(); ++i)
        EXPECT_NE(answers(*meshes[i]), answers(*meshes[0])) << cases[i].what;
    EXPECT_EQ(answers(*meshes.back()), answers(*meshes[0]));
    EXPECT_NE(meshes.back()->detour(), meshes[0]->detour());  // a mesh of its own
}

TEST(NavigationGround, OnlyFixedSolidCollidersAreGround) {
    // Triggers, falling bodies, the pet's controller and what rides on it, an agent's own body,
    // switched-off and inactive colliders are no ground; a plain box and a kinematic board are.
    NavLevel lv("kinds");
    const engine::NavGeometry g = engine::NavGeometry::gather(lv.e->world());
    EXPECT_EQ(g.collider_count(), 2);
    // A box has six faces of two triangles each, so two boxes give 24. The x bounds below show
    // that the right two were taken, not just the right number.
    EXPECT_EQ(g.triangle_count(), 24u);
    EXPECT_NEAR(g.lo().x, -2.0f, 1e-4f);
    EXPECT_NEAR(g.hi().x, 5.5f, 1e-4f);
}

TEST(NavigationGround, WalkingRulesOutOfRangeRefuseTheSceneWithTheirPlace) {
    engine::Log::set_echo(false);
    // The engine is made directly because NavLevel expects its scene to load, and here the load
    // has to fail.
    engine::Engine e(testkit::engine_options(kDir));
    std::string error;
    EXPECT_FALSE(e.scenes().load("bad_settings", &error));
    EXPECT_NE(error.find("agent_max_slope"), std::string::npos) << error;
    EXPECT_NE(error.find("Rules"), std::string::npos) << error;
}

TEST(NavigationRunner, TheRunnerSetsAndReadsAnAgentByItsFields) {
    engine::Log::set_echo(false);
    engine::Engine e(testkit::engine_options(kDir));
    std::ostringstream out, err;
    runner::ScriptRunner r(e, out, err);
    // The walk is more than 9.5 m at 2 m/s, about 5 s, so "run 12" leaves ample time to arrive
    // before the flag is read.
    std::istringstream script(
        "load yard\n"
        "set Walker.NavAgent.destination [0, 0, 3]\n"
        "get Walker.NavAgent.path_status\n"
        "run 12\n"
        "get Walker.NavAgent.arrived\n"
        "get Walker.NavAgent.remaining_distance\n"
        "set Walker.NavAgent.destination [40, 0, 40]\n"
        "get Walker.NavAgent.path_status\n");
    // The run still returns 0 although the second destination is off the mesh: setting the field
    // is no script error, and the refusal shows in path_status.
    ASSERT_EQ(r.run(script), 0) << err.str();
    // Four get commands give four lines; load, set and run print nothing. Values are written as
    // JSON, so the statuses carry quotes and the distance reads 0.0.
    EXPECT_EQ(out.str(), "\"Complete\"\ntrue\n0.0\n\"Invalid\"\n");
}

}  // namespace
