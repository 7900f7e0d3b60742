// Physics on Bullet: bodies falling and resting, impact speeds, trigger and collision contacts
// per pair (also for disabled components, leaving and destroyed objects), kinematic switches,
// the character controller on the yard course, teleports and line casts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "probe_components.h"

namespace {

using engine::BoxCollider;
using engine::CharacterController;
using engine::Object;
using engine::Rigidbody;
using probe::ContactLog;
using Events = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
  protected:
    static engine::EngineOptions options() {
        probe::register_probe_types();
        engine::EngineOptions o;
        o.memory_profile = true;
        o.data_dir = std::string(BH_FIXTURE_DIR) + "/scenes";
        return o;
    }
    // A box collider on a new object at `at` (world, m).
    Object* box(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
        Object* o = e.world().create_object(name);
        o->set_position(at);
        auto* c = o->add_component<BoxCollider>();
        c->set_size(size);
        c->set_is_trigger(trigger);
        return o;
    }
    Object* ground() { return box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    static Rigidbody* body(Object* o, bool kinematic = false) {
        auto* rb = o->add_component<Rigidbody>();
        rb->set_is_kinematic(kinematic);
        return rb;
    }
    static ContactLog* log(Object* o) { return o->add_component<ContactLog>(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            e.frame(0.02);
    }

    engine::Engine e{options()};
};

// ---- Bodies ----

using PhysicsBodies = PhysicsTest;

TEST_F(PhysicsBodies, FallingBoxLandsAndRestsOnTheFloor) {
    ground();
    Object* crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = body(crate);
    steps(150);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.01f);
    EXPECT_GT(std::abs(crate->rotation().w), 0.999f) << "a box landing flat stays upright";
}

TEST_F(PhysicsBodies, ImpactSpeedOfAFourAndAHalfMetreDropIsNearFreeFall) {
    Object* floor = ground();
    ContactLog* floor_log = log(floor);
    Object* ball = e.world().create_object("Ball");
    ball->set_position({0, 4.5f + 0.25f, 0});
    ball->add_component<engine::SphereCollider>()->set_radius(0.25f);
    body(ball);
    ContactLog* ball_log = log(ball);
    steps(80);
    const float expected = std::sqrt(2.0f * 9.81f * 4.5f);  // 9.40 m/s
    ASSERT_EQ(ball_log->about("Floor"), Events{"collision enter Floor"});
    EXPECT_NEAR(ball_log->impact, expected, 0.15f);
    EXPECT_EQ(floor_log->about("Ball"), Events{"collision enter Ball"});
    EXPECT_NEAR(floor_log->impact, expected, 0.15f) << "both sides hear the same speed";
}

}  // namespace
