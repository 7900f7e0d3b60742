// The townspeople: an idle figure startled into ducking or cheering by the pet or a falling
// television (and only an idle one), kept at its post with its walker off while idle, sent
// home after 15 s of seeking or by a send-home zone, the seated figure's exclamations at most
// every 3 s, the game's two triggers, and the keyboard walker's speeds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/behaviour/behaviour_machine.h"
#include "engine/behaviour/patrol_state.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/props/change_animation.h"
#include "game_session.h"
#include "straight_mover.h"
#include "test_options.h"

namespace {

using engine::BehaviourMachine;
using engine::Object;
using testkit::StraightMover;

const testkit::fs::path kDir = testkit::fs::path(BH_FIXTURE_DIR) / "scenes/townspeople";

class Townspeople : public ::testing::Test {
  protected:
    void SetUp() override {
        testkit::register_straight_mover();
        start(0x5eed);
    }
    void start(uint64_t seed) {
        session_.reset();
        session_ = std::make_unique<testkit::GameSession>(kDir, seed);
        session_->engine().prefs().set_int("single", 1);
        session_->ok("load square");
    }
    engine::Engine& e() { return session_->engine(); }
    engine::World& w() { return e().world(); }
    Object* obj(std::string_view path) { return testkit::object_at(w(), path); }
    Object& figure() { return *obj("Post/Figure"); }
    BehaviourMachine& fsm() { return *figure().get_component<BehaviourMachine>(); }
    StraightMover& mover() { return *figure().get_component<StraightMover>(); }
    void seconds(double s) { session_->ok("run " + std::to_string(s)); }
    void enter(std::string_view zone, std::string_view who) {
        w().send_trigger(*obj(zone), *obj(who), engine::ContactPhase::Enter);
    }
    void tv_lands() {
        engine::Collision c;
        c.other = obj("Pet")->id();
        c.relative_velocity = {0.0f, -6.0f, 0.0f};
        w().send_collision(*obj("Tv"), c, engine::ContactPhase::Enter);
    }
    bool at_post() {
        return glm::length(figure().local_position()) < 1e-5f &&
               std::abs(std::abs(figure().local_rotation().w) - 1.0f) < 1e-5f;
    }

    std::unique_ptr<testkit::GameSession> session_;
};

TEST_F(Townspeople, OnlyAnIdleFigureDucksOrCheersAtThePetOrAFallingTelevision) {
    struct Case {
        const char* state;
        bool television;  // else the pet walks into its zone
        bool reacts;
    };
    const Case cases[] = {
        {"Idle", false, true},    {"Idle", true, true},    {"Seek", false, false},
        {"Seek", true, false},    {"Patrol", false, false}, {"Patrol", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.television ? " television" : " pet"));
        start(0x5eed);
        ASSERT_TRUE(fsm().change_state(c.state));
        // The pet stays 25 m away: what startles is the contact or the crash alone.
        if (c.television)
            tv_lands();
        else
            enter("Post/Figure", "Pet");
        const std::string now = fsm().state();
        if (c.reacts)
            EXPECT_TRUE(now == "Duck" || now == "Cheer") << now;
        else
            EXPECT_EQ(now, c.state);
    }

    // Something that is not the pet does nothing; the draw gives both reactions.
    start(0x5eed);
    enter("Post/Figure", "Sitter");
    EXPECT_EQ(fsm().state(), "Idle");
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        start(seed);
        enter("Post/Figure", "Pet");
        seen.insert(fsm().state());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Cheer", "Duck"}));
}

TEST_F(Townspeople, AnIdleFigureStandsAtItsPostWithItsWalkerOff) {
    seconds(0.1);
    EXPECT_FALSE(mover().agent_enabled());
    figure().set_local_position({2.0f, 0.0f, 1.0f});
    figure().set_local_euler_angles({0.0f, 40.0f, 0.0f});
    seconds(0.25);
    EXPECT_TRUE(at_post());
    EXPECT_FALSE(mover().agent_enabled());

    // Walking its route it leaves the post, the walker on.
    ASSERT_TRUE(fsm().change_state("Patrol"));
    seconds(0.25);
    EXPECT_TRUE(mover().agent_enabled());
    seconds(2.0);
    EXPECT_GT(glm::length(figure().local_position()), 1.5f);

    // Idle again: home at the next check, and kept there with the walker off.
    ASSERT_TRUE(fsm().change_state("Idle"));
    seconds(0.25);
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE(frame);
        session_->ok("frames 1");
        ASSERT_TRUE(at_post());
        ASSERT_FALSE(mover().agent_enabled());
    }
}

TEST_F(Townspeople, SeekingFigureWalksOutAndIsHomeAfterFifteenSeconds) {
    // The pet comes within 10 m: the figure seeks it with its walker on.
    session_->ok("set Pet.position [5, 0, 14]\nrun 1");
    EXPECT_EQ(session_->ok("get Post/Figure.BehaviourMachine.state"),
              std::vector<std::string>{"\"Seek\""});
    EXPECT_TRUE(mover().agent_enabled());
    seconds(5);
    EXPECT_GT(figure().position().z, 9.0f);
    // Still seeking 15 s on: back at the post.
    seconds(8.5);
    EXPECT_GT(figure().position().z, 13.0f) << "home too soon";
    seconds(1.0);
    EXPECT_EQ(fsm().state(), "Seek");
    EXPECT_LT(glm::distance(figure().position(), obj("Post")->position()), 0.25f);
    // The pet goes away: idle, at the post, the walker off.
    session_->ok("set Pet.position [30, 0, 0]\nrun 0.5");
    EXPECT_EQ(fsm().state(), "Idle");
    EXPECT_TRUE(at_post());
    EXPECT_FALSE(mover().agent_enabled());
}

TEST_F(Townspeople, ASendHomeZoneReturnsOnlyASeekingFigure) {
    struct Case {
        const char* state;
        const char* who;  // what walks into the zone
        bool home;
    };
    const Case cases[] = {
        {"Seek", "Post/Figure", true},
        {"Seek", "Pet", false},  // only townspeople ("male") count
        {"Patrol", "Post/Figure", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.who);
        start(0x5eed);
        session_->ok("set Pet.position [5, 0, 14]");
        ASSERT_TRUE(fsm().change_state(c.state));
        seconds(3);
        ASSERT_GT(glm::length(figure().local_position()), 1.0f);
        enter("HomeZone", c.who);
        EXPECT_EQ(at_post(), c.home);
        EXPECT_EQ(mover().agent_enabled(), !c.home);
    }
}

TEST_F(Townspeople, TheSeatedFigureExclaimsAtMostOnceEveryThreeSeconds) {
    auto* anim = obj("Sitter")->get_component<engine::LegacyAnimation>();
    auto* voice = obj("Sitter")->get_component<engine::AudioSource>();
    struct Step {
        double at;  // s after the first walk-in
        bool reacts;
    };
    const Step steps[] = {{0, true}, {1, false}, {2.9, false}, {3.1, true}, {5, false},
                          {6.3, true}};
    double now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        seconds(s.at - now);
        now = s.at;
        anim->play("Idle1");
        enter("Bench", "Pet");
        EXPECT_EQ(anim->is_playing("Sitidle"), s.reacts);
        const std::vector<std::string> sounding = voice->sounding();
        if (s.reacts) {
            ASSERT_EQ(sounding.size(), 1u);
            EXPECT_TRUE(sounding[0] == "bark" || sounding[0] == "pop") << sounding[0];
        } else {
            EXPECT_TRUE(sounding.empty());
        }
        EXPECT_TRUE(obj("Bench")->get_component<game::ChangeAnimation>()->pauza);
    }
    enter("Bench", "Walker");  // not the pet
    seconds(3.5);
    anim->play("Idle1");
    enter("Bench", "Walker");
    EXPECT_FALSE(anim->is_playing("Sitidle"));
}

TEST_F(Townspeople, InSameLayerHoldsOnlyForATaggedObjectOnTheFigureLayer) {
    struct Case {
        std::vector<int> ghost_layers;
        bool fires;
    };
    const Case cases[] = {{{}, false}, {{0}, false}, {{5, 0}, false}, {{3}, true},
                          {{0, 3}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ghost_layers.size());
        start(0x5eed);
        for (int layer : c.ghost_layers) {
            Object* g = w().create_object("Ghost");
            g->set_tag("Ghost");
            g->set_layer(layer);
        }
        seconds(0.5);
        EXPECT_EQ(obj("Watcher")->get_component<BehaviourMachine>()->state(),
                  c.fires ? "Alert" : "Idle");
    }
    // Skeleton holds at the first look.
    EXPECT_EQ(obj("Skel")->get_component<BehaviourMachine>()->state(), "Done");
}

TEST_F(Townspeople, ThePatrolRouteComesFromSetPatrolPoints) {
    engine::PatrolState* patrol = fsm().patrol_state();
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(patrol->route(), obj("Route"));
    ASSERT_TRUE(fsm().change_state("Patrol"));
    seconds(0.3);
    EXPECT_EQ(mover().destination(), obj("Route/P0")->position());
}

TEST_F(Townspeople, TheKeyboardWalkerGoingBackwardsNeitherStrafesNorRuns) {
    struct Case {
        float v, h;
        bool shift;
        float side, forward;  // per second of frame time
    };
    const Case cases[] = {
        {1.0f, 0.5f, false, 10.0f, 50.0f},   {1.0f, 0.5f, true, 30.0f, 150.0f},
        {-1.0f, 0.5f, true, 0.0f, -50.0f},   {-0.5f, -1.0f, false, 0.0f, -25.0f},
        {0.0f, 1.0f, true, 0.0f, 0.0f},
    };
    auto* body = obj("Walker")->get_component<engine::Rigidbody>();
    auto* animator = obj("Walker")->get_component<engine::Animator>();
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " " << c.h << " shift " << c.shift);
        e().input().set_axis("Vertical", c.v);
        e().input().set_axis("Horizontal", c.h);
        e().input().queue_key(engine::Key::LeftShift, c.shift);
        e().frame(dt);
        e().frame(dt);
        const glm::vec3 vel = body->velocity();
        // The body keeps its velocity in single precision.
        EXPECT_NEAR(vel.x, c.side * dt, 1e-3f);
        EXPECT_EQ(vel.y, 0.0f);
        EXPECT_NEAR(vel.z, c.forward * dt, 1e-3f);
        EXPECT_EQ(animator->get_float("inputV"), c.v);
        EXPECT_EQ(animator->get_float("inputH"), c.h);
        EXPECT_EQ(animator->get_bool("run"), c.shift);
    }
    // "1" plays the idle state from its start.
    seconds(0.5);
    EXPECT_EQ(animator->state_name(), "walk");
    e().input().queue_key(engine::Key::Alpha1, true);
    e().frame(dt);
    EXPECT_EQ(animator->state_name(), "idle");
    EXPECT_LT(animator->normalized_time(), 0.05f);
}

}  // namespace
