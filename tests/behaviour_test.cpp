// Behaviour machines over small scenes: transitions taken on their triggers in the order the
// scene lists them, switching by name, the patrol walking its route in order and round again,
// seeking and stepping away through the walker, the evaluation interval and the random
// trigger's rate, and machines a load refuses with the file and the place.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/legacy_animation.h"
#include "engine/behaviour/behaviour_machine.h"
#include "engine/behaviour/patrol_state.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "straight_mover.h"
#include "test_options.h"

namespace {

using engine::BehaviourMachine;
using engine::Object;
using testkit::StraightMover;

const std::filesystem::path kDir = std::filesystem::path(BH_FIXTURE_DIR) / "scenes/behaviour";

class Behaviour : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::register_engine_types();
        testkit::register_straight_mover();
        e_ = std::make_unique<engine::Engine>(testkit::engine_options(kDir));
        std::string error;
        ASSERT_TRUE(e_->scenes().load("yard", &error)) << error;
        e_->frame(dt_);
    }
    Object* obj(std::string_view path) { return testkit::object_at(e_->world(), path); }
    BehaviourMachine& machine(std::string_view path) {
        return *obj(path)->get_component<BehaviourMachine>();
    }
    void seconds(double s) {
        for (int i = 0, n = int(s / dt_ + 0.5); i < n; ++i)
            e_->frame(dt_);
    }
    static float flat_distance(glm::vec3 a, glm::vec3 b) {
        a.y = b.y = 0.0f;
        return glm::distance(a, b);
    }

    std::unique_ptr<engine::Engine> e_;
    double dt_ = 0.1;
};

TEST_F(Behaviour, TransitionsFireOnTheirTriggersInTheOrderListed) {
    BehaviourMachine& m = machine("Chain");
    EXPECT_EQ(m.state(), "A");  // the first listed, none named to start in
    seconds(0.8);
    EXPECT_EQ(m.state(), "A");
    seconds(0.2);
    // Two transitions hold at once: the one listed first is taken.
    EXPECT_EQ(m.state(), "B");
    seconds(0.3);
    EXPECT_EQ(m.state(), "B");
    seconds(0.1);
    EXPECT_EQ(m.state(), "C");  // half a second after entering B
    obj("Beacon")->set_position({-10.5f, 0.0f, 0.0f});
    seconds(0.1);
    EXPECT_EQ(m.state(), "D");  // from any state
    seconds(1.0);
    EXPECT_EQ(m.state(), "D") << "an any-state transition does not re-enter its own target";
    EXPECT_GE(m.time_in_state(), 1.0f);
    obj("Beacon")->set_position({-20.0f, 0.0f, 0.0f});
    seconds(0.1);
    EXPECT_EQ(m.state(), "A");
}

TEST_F(Behaviour, ChangeStateByNameSwitchesAtOnceAndRefusesUnknownNames) {
    BehaviourMachine& m = machine("Walker");
    auto* anim = obj("Walker")->get_component<engine::LegacyAnimation>();
    EXPECT_EQ(m.state(), "Idle");
    EXPECT_TRUE(anim->is_playing("Idle1"));
    seconds(0.5);
    ASSERT_TRUE(m.change_state("Cheer"));
    EXPECT_EQ(m.state(), "Cheer");
    EXPECT_EQ(m.time_in_state(), 0.0f);
    seconds(0.5);
    EXPECT_EQ(anim->weight("Cheer"), 1.0f);
    EXPECT_FALSE(anim->is_playing("Idle1"));

    const std::size_t log = engine::Log::count();
    EXPECT_FALSE(m.change_state("Dance"));
    EXPECT_EQ(m.state(), "Cheer");
    bool logged = false;
    for (const std::string& l : engine::Log::since(log))
        logged |= l.find("BehaviourMachine on \"Walker\": no state \"Dance\"") != std::string::npos;
    EXPECT_TRUE(logged);

    // The runner's operation by name goes the same way.
    EXPECT_TRUE(m.call("change_state", engine::Value(std::string("Idle"))));
    EXPECT_EQ(m.state(), "Idle");
}

TEST_F(Behaviour, PatrolWalksTheRouteInOrderAndGoesRoundAgain) {
    BehaviourMachine& m = machine("Walker");
    ASSERT_NE(m.patrol_state(), nullptr);
    EXPECT_EQ(m.patrol_state()->route(), obj("Route"));
    ASSERT_TRUE(m.change_state("Patrol"));
    const auto& points = obj("Route")->children();
    std::vector<int> visited;
    for (int frame = 0; frame < 300 && visited.size() < 5; ++frame) {
        e_->frame(dt_);
        for (int i = 0; i < int(points.size()); ++i)
            if (flat_distance(obj("Walker")->position(), points[std::size_t(i)]->position()) <
                    0.45f &&
                (visited.empty() || visited.back() != i))
                visited.push_back(i);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));

    // A new route is walked at once, from its first point.
    Object* other = e_->world().create_object("Other");
    e_->world().create_object("Q0", other)->set_position({-4.0f, 0.0f, -4.0f});
    ASSERT_TRUE(m.set_patrol_points(other));
    e_->frame(dt_);
    auto* mover = obj("Walker")->get_component<StraightMover>();
    EXPECT_EQ(mover->destination(), glm::vec3(-4.0f, 0.0f, -4.0f));
}

TEST_F(Behaviour, SeekFollowsAMovingTargetAndDuckStepsAwayFromIt) {
    BehaviourMachine& m = machine("Walker");
    auto* mover = obj("Walker")->get_component<StraightMover>();
    ASSERT_TRUE(m.change_state("Seek"));
    EXPECT_EQ(mover->destination(), glm::vec3(20.0f, 0.0f, 0.0f));
    obj("Pet")->set_position({0.0f, 0.0f, 20.0f});
    seconds(0.3);
    EXPECT_EQ(mover->destination(), glm::vec3(20.0f, 0.0f, 0.0f)) << "planned again too soon";
    seconds(0.3);
    EXPECT_EQ(mover->destination(), glm::vec3(0.0f, 0.0f, 20.0f));

    obj("Walker")->set_position({0.0f, 0.0f, 0.0f});
    obj("Pet")->set_position({3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(m.change_state("Duck"));
    EXPECT_EQ(mover->destination(), glm::vec3(-2.0f, 0.0f, 0.0f));
    seconds(1.0);
    EXPECT_EQ(m.state(), "Idle");  // its time is up
    EXPECT_FALSE(mover->has_destination()) << "an idle figure stands";

    // Arrived at what it seeks: the scene's transition takes it back.
    obj("Pet")->set_position({1.0f, 0.0f, 0.0f});
    ASSERT_TRUE(m.change_state("Seek"));
    seconds(1.5);
    EXPECT_EQ(m.state(), "Idle");
    EXPECT_LT(flat_distance(obj("Walker")->position(), obj("Pet")->position()), 0.2f);
}

TEST_F(Behaviour, IntervalSpacesTheLooksAndTheChanceKeepsItsRate) {
    // The random trigger fires about per_second times a second whether the machine looks
    // every frame or every half second.
    struct Case {
        float interval;
        float first_look;  // seconds into the state when a 0.1 s timer is first seen
    };
    const Case cases[] = {{0.0f, 0.1f}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        Object* o = e_->world().create_object("Dice");
        auto* m = o->add_component<BehaviourMachine>();
        m->interval = c.interval;
        std::vector<engine::BehaviourStateSpec> states(3);
        std::string error;
        ASSERT_TRUE(engine::BehaviourStateSpec::parse("Wait idle", states[0], error)) << error;
        ASSERT_TRUE(engine::BehaviourStateSpec::parse("Roll idle", states[1], error)) << error;
        ASSERT_TRUE(engine::BehaviourStateSpec::parse("Hit idle", states[2], error)) << error;
        std::vector<engine::BehaviourTransitionSpec> ts(3);
        ASSERT_TRUE(engine::BehaviourTransitionSpec::parse("Wait -> Roll when Timer seconds=0.1",
                                                           ts[0], error))
            << error;
        ASSERT_TRUE(engine::BehaviourTransitionSpec::parse(
            "Roll -> Hit when Chance per_second=0.5", ts[1], error))
            << error;
        ASSERT_TRUE(
            engine::BehaviourTransitionSpec::parse("Hit -> Roll when Timer seconds=0", ts[2], error))
            << error;
        m->set_states(states);
        m->set_transitions(ts);
        e_->frame(dt_);  // starts in Wait, its first frame already counted
        float waited = float(dt_);
        while (m->state() == "Wait" && waited < 2.0f) {
            e_->frame(dt_);
            waited += float(dt_);
        }
        EXPECT_NEAR(waited, c.first_look, 1e-4f);
        int hits = 0;
        for (int i = 0; i < 4000; ++i) {  // 400 s
            const bool was_hit = m->state() == "Hit";
            e_->frame(dt_);
            hits += !was_hit && m->state() == "Hit";
        }
        // 0.5 a second over 400 s less the time spent in Hit and the looks between: about
        // 190 at every frame, 150 at half seconds; counting per look would double or halve it.
        EXPECT_GT(hits, c.interval > 0 ? 100 : 140);
        EXPECT_LT(hits, c.interval > 0 ? 200 : 240);
        o->destroy();
        e_->frame(dt_);
    }
}

TEST(BehaviourScenes, BadMachinesAreRefusedWithFileAndPlace) {
    engine::register_engine_types();
    struct Case {
        const char* scene;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"bad_state_kind",
         {"bad_state_kind.json: objects[0] \"Guard\" / components[0] (BehaviourMachine) / "
          "fields.states",
          "[1]", "unknown state kind \"wander\"", "known: cheer, duck"}},
        {"bad_trigger_name",
         {"(BehaviourMachine) / fields.transitions", "[1]", "unknown trigger \"Bored\"",
          "Near"}},
        {"bad_transition_target",
         {"(BehaviourMachine) / fields.transitions[1]", "no state \"Sleep\""}},
        {"bad_transition_source",
         {"(BehaviourMachine) / fields.transitions[0]", "no state \"Nap\""}},
        {"bad_then_target", {"(BehaviourMachine) / fields.states[1]", "then \"Home\""}},
        {"bad_initial", {"(BehaviourMachine) / fields.initial", "no state \"Patrol\""}},
        {"bad_option",
         {"(BehaviourMachine) / fields.transitions", "[0]", "option distance",
          "\"-3\""}},
        {"bad_duplicate_state",
         {"(BehaviourMachine) / fields.states[2]", "\"Idle\" is listed twice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::Engine e(testkit::engine_options(kDir));
        std::string error;
        ASSERT_FALSE(e.scenes().load(c.scene, &error));
        for (const std::string& p : c.parts)
            EXPECT_NE(error.find(p), std::string::npos) << "missing \"" << p << "\" in " << error;
        EXPECT_EQ(e.world().object_count(), 0u);
    }
}

}  // namespace
