// A body that has come to rest is left alone between steps; what code then does to its parts,
// its parents or the triggers riding it must still reach the physics at the next step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "probe_components.h"

namespace {

using engine::Object;
using engine::Rigidbody;

class RestingBody : public ::testing::Test {
  protected:
    static engine::EngineOptions options() {
        probe::register_probe_types();
        engine::EngineOptions o;
        o.memory_profile = true;
        o.data_dir = std::string(BH_FIXTURE_DIR) + "/scenes";
        return o;
    }
    Object* box(const std::string& name, Object* parent, glm::vec3 at, glm::vec3 size,
                bool trigger = false) {
        Object* o = e.world().create_object(name, parent);
        o->set_local_position(at);
        auto* c = o->add_component<engine::BoxCollider>();
        c->set_size(size);
        c->set_is_trigger(trigger);
        return o;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            e.frame(0.02);
    }
    // The name of what a ray straight down through (x, z) meets first, "" for nothing.
    std::string below(float x, float z, bool triggers = false) {
        engine::RaycastHit hit;
        if (!e.physics().line_cast({x, 10, z}, {x, -10, z}, hit, engine::kAllLayers, triggers))
            return "";
        const Object* o = engine::World::resolve(hit.object);
        return o ? o->name() : "?";
    }

    engine::Engine e{options()};
};

TEST_F(RestingBody, CodeMovingItsPartsOrParentsIsSeenAtTheNextStep) {
    struct Case {
        const char* what;
        void (*act)(Object& crate, Object& part);
        float x;           // where a ray down then meets...
        const char* name;  // ...this
        bool triggers;
    };
    const Case cases[] = {
        {"a solid part slid along the body",
         [](Object&, Object& part) { part.set_local_position({3, 0, 0}); }, 3, "Part",
         false},
        {"a trigger riding the body slid along it",
         [](Object&, Object& part) {
             part.get_component<engine::BoxCollider>()->set_is_trigger(true);
             part.set_local_position({-3, 0, 0});
         },
         -3, "Part", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* floor = box("Floor", nullptr, {0, -0.5f, 0}, {40, 1, 40});
        Object* crate = box("Crate", nullptr, {0, 0.25f, 0}, {1, 0.5f, 1});
        Object* part = box("Part", crate, {0, 0, 0}, {0.5f, 0.4f, 0.5f});
        Rigidbody* rb = crate->add_component<Rigidbody>();
        steps(250);  // five seconds: asleep
        ASSERT_TRUE(rb->is_sleeping());
        c.act(*crate, *part);
        steps(1);
        EXPECT_EQ(below(c.x, 0, c.triggers), c.name);
        for (Object* o : {floor, crate})
            o->destroy();
        steps(1);
    }
}

// Long after everything took its parent, a static collider given a body's object as its parent
// becomes one of that body's parts, and leaves it again for a parent of its own.
TEST_F(RestingBody, AColliderTakingANewParentLongAfterTheLoadJoinsOrLeavesTheBody) {
    box("Floor", nullptr, {0, -0.5f, 0}, {40, 1, 40});
    Object* crate = box("Crate", nullptr, {0, 0.25f, 0}, {1, 0.5f, 1});
    Rigidbody* rb = crate->add_component<Rigidbody>();
    Object* lid = box("Lid", nullptr, {0, 0.55f, 0}, {1, 0.1f, 1});
    Object* shelf = e.world().create_object("Shelf");
    steps(250);
    ASSERT_TRUE(rb->is_sleeping());
    const std::size_t apart = e.physics().body_count();
    lid->set_parent(crate, true);
    steps(1);
    EXPECT_EQ(e.physics().body_count(), apart - 1) << "the lid is one of the crate's parts";
    lid->set_parent(shelf, true);
    steps(1);
    EXPECT_EQ(e.physics().body_count(), apart) << "the lid stands on its own again";
}

// What each collision stay said, step by step.
class StayRecorder : public engine::Component {
  public:
    std::vector<engine::Collision> stays;
    void on_collision_stay(const engine::Collision& c) override { stays.push_back(c); }
};

// A crate asleep on the floor stays every step at rest, at the point it rests on; pushed, its
// stays carry its speed again.
void register_stay_recorder() {
    static const bool registered =
        (engine::ClassDb::global().add<StayRecorder>("RestingTestStayRecorder"), true);
    (void)registered;
}

TEST_F(RestingBody, APileAtRestStaysEveryStepWithoutSpeedAndPushedCarriesItAgain) {
    register_stay_recorder();
    Object* floor = box("Floor", nullptr, {0, -0.5f, 0}, {20, 1, 20});
    auto* heard = floor->add_component<StayRecorder>();
    Object* crate = box("Crate", nullptr, {0, 0.3f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = crate->add_component<Rigidbody>();
    steps(250);
    ASSERT_TRUE(rb->is_sleeping());
    heard->stays.clear();
    steps(20);
    ASSERT_EQ(heard->stays.size(), 20u) << "a stay every step while it sleeps";
    for (const engine::Collision& c : heard->stays) {
        EXPECT_EQ(c.relative_velocity, glm::vec3(0.0f));
        EXPECT_EQ(c.point, heard->stays.front().point);
        EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
        EXPECT_NEAR(c.normal.y, -1.0f, 1e-3f) << "from the crate towards the floor";
    }
    heard->stays.clear();
    rb->set_velocity({2, 0, 0});  // sliding along the floor
    steps(3);
    ASSERT_FALSE(heard->stays.empty());
    EXPECT_GT(glm::length(heard->stays.back().relative_velocity), 1.0f);
    EXPECT_GT(crate->position().x, 0.05f);
}

// A crate asleep on the floor is left out of the step's motion; what moves into it must still
// wake it and carry it along.
TEST_F(RestingBody, ASleepingCrateIsWokenAndCarriedByWhatMovesIntoIt) {
    struct Case {
        const char* what;
        glm::vec3 at, size;  // the mover's start
        bool kinematic;
        glm::vec3 step;  // moved by code each frame (kinematic) or its start velocity
        float shift;     // m the crate is moved by at least
    };
    const Case cases[] = {
        {"a kinematic paddle sweeping through it", {-1.5f, 0.3f, 0}, {0.2f, 0.5f, 1.0f}, true,
         {0.03f, 0, 0}, 0.3f},
        {"a crate thrown at it", {-1.5f, 0.3f, 0}, {0.5f, 0.5f, 0.5f}, false, {6, 0, 0}, 0.3f},
        {"a crate dropped on its edge", {0.4f, 2.0f, 0}, {0.5f, 0.5f, 0.5f}, false, {0, 0, 0},
         0.005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* floor = box("Floor", nullptr, {0, -0.5f, 0}, {40, 1, 40});
        Object* crate = box("Crate", nullptr, {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
        Rigidbody* rb = crate->add_component<Rigidbody>();
        steps(250);
        ASSERT_TRUE(rb->is_sleeping());
        const glm::vec3 rest = crate->position();
        Object* mover = box("Mover", nullptr, c.at, c.size);
        auto* m = mover->add_component<Rigidbody>();
        m->set_is_kinematic(c.kinematic);
        if (!c.kinematic) m->set_velocity(c.step);
        bool woke = false;
        for (int i = 0; i < 60; ++i) {
            if (c.kinematic) mover->set_position(mover->position() + c.step);
            steps(1);
            woke = woke || !rb->is_sleeping();
        }
        EXPECT_TRUE(woke);
        EXPECT_GT(glm::length(crate->position() - rest), c.shift)
            << "still at " << rest.x << " " << rest.y << " " << rest.z;
        floor->destroy();
        crate->destroy();
        mover->destroy();
        steps(1);
    }
}

// Woken again, a crate that slept is damped like any other: tossed up at 5 m/s with a drag of
// 2/s it rises about 0.78 m, not the 1.27 m of a toss without drag.
TEST_F(RestingBody, ACrateThatSleptIsDampedOnceWokenAgain) {
    box("Floor", nullptr, {0, -0.5f, 0}, {40, 1, 40});
    Object* crate = box("Crate", nullptr, {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = crate->add_component<Rigidbody>();
    rb->set_drag(2.0f);
    steps(250);
    ASSERT_TRUE(rb->is_sleeping());
    const float rest = crate->position().y;
    rb->set_velocity({0, 5, 0});
    float top = rest;
    for (int i = 0; i < 50; ++i) {
        steps(1);
        top = std::max(top, crate->position().y);
    }
    EXPECT_NEAR(top - rest, 0.78f, 0.08f);
}

// Who listens for stays is learnt once per pair; a listener added to either side of a pair long
// at rest, or taken away, is heard from the next step on.
TEST_F(RestingBody, StayListenersAddedOrTakenAwayAtRestAreHeardFromTheNextStep) {
    register_stay_recorder();
    Object* floor = box("Floor", nullptr, {0, -0.5f, 0}, {20, 1, 20});
    Object* crate = box("Crate", nullptr, {0, 0.3f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = crate->add_component<Rigidbody>();
    Object* zone = box("Zone", nullptr, {0, 0.5f, 0}, {2, 2, 2}, true);
    steps(250);
    ASSERT_TRUE(rb->is_sleeping());
    steps(5);  // nobody listens yet
    auto* floor_ears = floor->add_component<StayRecorder>();
    auto* zone_ears = zone->add_component<probe::ContactLog>();
    steps(5);
    EXPECT_EQ(floor_ears->stays.size(), 5u);
    EXPECT_EQ(zone_ears->stays["trigger Crate"], 5);
    auto* crate_ears = crate->add_component<StayRecorder>();
    e.world().destroy(*floor_ears);
    e.world().destroy(*zone_ears);
    steps(5);
    EXPECT_EQ(crate_ears->stays.size(), 5u) << "the floor's listener went, the crate's came";
}

}  // namespace
