// Physics on Bullet: bodies falling and resting, impact speeds, trigger and collision contacts
// per pair (also for disabled components, leaving and destroyed objects), kinematic switches,
// the character controller on the yard course, teleports and line casts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_state.h"
#include "engine/anim/animator.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_manager.h"
#include "probe_components.h"

namespace {

using engine::BoxCollider;
using engine::CharacterController;
using engine::Object;
using engine::Rigidbody;
using probe::ContactLog;
using Events = std::vector<std::string>;

// Drives a whole engine from test code: objects are built by hand or loaded from a scene, frames
// are run, and positions, velocities, line casts and contact logs are then compared with figures
// worked out beforehand. GoogleTest makes a new fixture for each test, so each starts with its own
// engine and an empty world. The aliases below only give the suites separate names, while the
// controller suite derives from this class and loads a course first. Physics mostly catches up
// with code at the next frame, so the order of acting, stepping and reading matters in nearly
// every test.
class PhysicsTest : public ::testing::Test {
  protected:
    // Static, so that it can run while the fixture's own engine is still being initialised, and so
    // that the shutdown test can build a second engine from the same settings. The probe types are
    // registered here because this runs before either engine exists.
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
    // One metre thick and centred at y -0.5, so the top face lies at y 0. A resting object's
    // height is then simply half its own size: 0.5 for a 1 m crate.
    Object* ground() { return box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    static Rigidbody* body(Object* o, bool kinematic = false) {
        auto* rb = o->add_component<Rigidbody>();
        rb->set_is_kinematic(kinematic);
        return rb;
    }
    static ContactLog* log(Object* o) { return o->add_component<ContactLog>(); }
    // Fifty frames make one second, so 150 steps are three seconds of falling and settling.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            e.frame(0.02);
    }

    // Built by the member initialiser, so the engine is ready before SetUp() or a test body runs
    // and is torn down with the fixture.
    engine::Engine e{options()};
};

// ---- Bodies ----

using PhysicsBodies = PhysicsTest;

// The underside starts 2.5 m above the floor, a fall of about 0.71 s or 36 steps. The rest of the
// 150 steps is there for the crate to settle before its height and speed are read.
TEST_F(PhysicsBodies, FallingBoxLandsAndRestsOnTheFloor) {
    ground();
    Object* crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = body(crate);
    steps(150);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.01f);
    // The absolute value is taken because a quaternion and its negative are the same rotation. A w
    // above 0.999 means a total turn of less than about 5 degrees.
    EXPECT_GT(std::abs(crate->rotation().w), 0.999f) << "a box landing flat stays upright";
}

TEST_F(PhysicsBodies, ImpactSpeedOfAFourAndAHalfMetreDropIsNearFreeFall) {
    Object* floor = ground();
    ContactLog* floor_log = log(floor);
    Object* ball = e.world().create_object("Ball");
    // The radius is added to the height so that the lowest point of the ball, not its centre,
    // starts 4.5 m above the floor. It lands after about 0.96 s, or 48 of the 80 steps.
    ball->set_position({0, 4.5f + 0.25f, 0});
    ball->add_component<engine::SphereCollider>()->set_radius(0.25f);
    body(ball);
    ContactLog* ball_log = log(ball);
    steps(80);
    const float expected = std::sqrt(2.0f * 9.81f * 4.5f);  // 9.40 m/s
    // Asserted first, since the impact speed means nothing without a contact. Exactly one enter is
    // allowed, so a bounce that ended the contact and began it again would fail here.
    ASSERT_EQ(ball_log->about("Floor"), Events{"collision enter Floor"});
    // One step of gravity adds 9.81 * 0.02 = 0.196 m/s, so the tolerance is tighter than the gain
    // of a single step.
    EXPECT_NEAR(ball_log->impact, expected, 0.15f);
    EXPECT_EQ(floor_log->about("Ball"), Events{"collision enter Ball"});
    EXPECT_NEAR(floor_log->impact, expected, 0.15f) << "both sides hear the same speed";
}

TEST_F(PhysicsBodies, SwitchesBetweenKinematicAndDynamicAtRunTime) {
    ground();
    Object* crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = body(crate, true);
    for (int i = 0; i < 25; ++i) {
        // Moving 0.1 m in each frame of 0.02 s gives the 5 m/s expected below. A kinematic body
        // has no velocity set here; it has to be derived from these moves.
        crate->set_position(crate->position() + glm::vec3(0.1f, 0, 0));
        steps(1);
    }
    EXPECT_FLOAT_EQ(crate->position().y, 3.0f) << "kinematic: gravity leaves it alone";
    EXPECT_NEAR(rb->velocity().x, 5.0f, 0.01f) << "its velocity is how code moves it";
    rb->set_is_kinematic(false);
    // Read before another step runs, so the 5 m/s from the kinematic phase must be dropped by the
    // switch itself. Otherwise the crate would be flung sideways.
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f)) << "turned dynamic, it starts at rest";
    steps(100);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.02f) << "dynamic: it falls and lands";
    rb->set_is_kinematic(true);
    crate->set_position({5, 2, 0});
    steps(25);
    EXPECT_EQ(crate->position(), glm::vec3(5, 2, 0))
        << "kinematic again: it goes where code puts it";
    engine::RaycastHit hit;
    // The object's position alone would not show that the physics followed. The crate's top is at
    // 2.5, so a ray from y 10 meets it after 7.5 m; had the body stayed behind, the ray would
    // reach the floor after 10 m.
    ASSERT_TRUE(e.physics().line_cast({5, 10, 0}, {5, -1, 0}, hit));
    EXPECT_EQ(hit.object, crate->id());
    EXPECT_NEAR(hit.distance, 7.5f, 0.01f) << "its Bullet body followed";
}

// The crate starts out touching the floor and standing inside the zone, so one jump has to end a
// collision and a trigger contact, which end at different moments.
TEST_F(PhysicsBodies, TeleportIntoOpenSpaceLeavesNoGhostContacts) {
    ContactLog* floor_log = log(ground());
    ContactLog* zone_log = log(box("Zone", {0, 1, 0}, {3, 2, 3}, true));
    Object* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    body(crate);
    steps(30);
    ASSERT_EQ(floor_log->events, Events{"collision enter Crate"});
    ASSERT_EQ(zone_log->events, Events{"trigger enter Crate"});
    // Emptied so that the checks below see only what the teleport causes, not the enters and stays
    // of the first 30 steps.
    floor_log->clear();
    zone_log->clear();

    EXPECT_TRUE(e.physics().teleport(*crate, {10, 20, 0}));
    EXPECT_EQ(crate->position(), glm::vec3(10, 20, 0));
    // No frame has run since the teleport, so this exit must have been delivered during the call
    // itself.
    EXPECT_EQ(floor_log->events, Events{"collision exit Crate"}) << "collisions end at once";
    steps(10);
    EXPECT_EQ(zone_log->events, Events{"trigger exit Crate"}) << "triggers at the next step";
    EXPECT_EQ(floor_log->events, Events{"collision exit Crate"});
    EXPECT_TRUE(floor_log->stays.empty() && zone_log->stays.empty());
    EXPECT_EQ(e.physics().contact_count(), 0u);
    // Ten steps are 0.2 s, in which free fall covers about 0.2 m. The crate should be near 19.8,
    // well above the limit.
    EXPECT_GT(crate->position().y, 19.0f) << "it falls from where it was put";
}

// Nothing touches the crate directly: only its support goes away. A sleeping body that is not
// woken by this would hang at about y 2.35, the shelf's top at 2.1 plus half the crate.
TEST_F(PhysicsBodies, StaticColliderMovedFromUnderASleepingBodyLetsItFall) {
    ground();
    Object* shelf = box("Shelf", {0, 2, 0}, {2, 0.2f, 2});
    Object* crate = box("Crate", {0, 2.6f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = body(crate);
    steps(200);
    ASSERT_TRUE(rb->is_sleeping());
    shelf->set_position({10, 2, 0});
    // Two seconds are ample, as the remaining drop of 2.1 m takes about 0.65 s.
    steps(100);
    EXPECT_NEAR(crate->position().y, 0.25f, 0.02f);
}

// Bullet sends a body at rest to sleep after about two seconds; whatever code does to it then
// must wake it, or it hangs where it was put.
TEST_F(PhysicsBodies, ASleepingBodyWakesWhenCodeMovesOrPushesIt) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; what they
        // need is passed in.
        void (*act)(engine::Engine& e, Object& crate, Rigidbody& rb);
    };
    const Case cases[] = {
        {"its object moved up",
         [](engine::Engine&, Object& c, Rigidbody&) {
             c.set_position(c.position() + glm::vec3(0, 3, 0));
         }},
        {"its object tilted",
         [](engine::Engine&, Object& c, Rigidbody&) {
             c.set_rotation(glm::angleAxis(0.6f, glm::vec3(0, 0, 1)));
         }},
        {"its carrier moved up",
         [](engine::Engine&, Object& c, Rigidbody&) {
             c.parent()->set_position(c.parent()->position() + glm::vec3(0, 3, 0));
         }},
        {"teleported up",
         [](engine::Engine& e, Object& c, Rigidbody&) {
             e.physics().teleport(c, c.position() + glm::vec3(0, 3, 0));
         }},
        {"given a velocity",
         [](engine::Engine&, Object&, Rigidbody& rb) {
             rb.set_velocity({0, 3, 0});
         }},
        {"given a spin",
         [](engine::Engine&, Object&, Rigidbody& rb) {
             rb.set_angular_velocity({0, 5, 0});
         }},
        {"pushed",
         [](engine::Engine&, Object&, Rigidbody& rb) {
             rb.add_force({0, 3, 0}, engine::ForceMode::VelocityChange);
         }},
        {"pushed off centre",
         [](engine::Engine&, Object& c, Rigidbody& rb) {
             // The point lies 0.25 m above the centre, on the top face of the upright crate, so
             // the push turns it as well as moving it.
             rb.add_force_at_position({2, 0, 0}, c.position() + glm::vec3(0, 0.25f, 0),
                                      engine::ForceMode::VelocityChange);
         }},
        {"twisted",
         [](engine::Engine&, Object&, Rigidbody& rb) {
             rb.add_torque({0, 5, 0}, engine::ForceMode::VelocityChange);
         }},
        {"made kinematic, lifted, made dynamic",
         [](engine::Engine& e, Object& c, Rigidbody& rb) {
             rb.set_is_kinematic(true);
             // A frame runs after the switch and another after the lift, so both reach the physics
             // as separate steps before the body becomes dynamic again.
             e.frame(0.02);
             c.set_position(c.position() + glm::vec3(0, 3, 0));
             e.frame(0.02);
             rb.set_is_kinematic(false);
         }},
    };
    ground();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* carrier = e.world().create_object("Carrier");
        Object* crate = box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
        // The carrier sits at the origin, so it does not shift the crate. It is there for the case
        // that moves the parent and leaves the crate's local position alone.
        crate->set_parent(carrier);
        Rigidbody* rb = body(crate);
        steps(250);  // five seconds
        ASSERT_TRUE(rb->is_sleeping());
        c.act(e, *crate, *rb);
        // Taken after the action, so the jump made by code does not count as movement. A crate
        // lifted by 3 m passes only if it then falls from its new height.
        const glm::vec3 at = crate->position();
        const glm::quat turn = crate->rotation();
        steps(10);
        EXPECT_FALSE(rb->is_sleeping());
        // Either kind of movement will do, because a spin about the vertical axis leaves the
        // position nearly unchanged. A dot product below 0.999 means a turn of more than about 5
        // degrees, while 0.05 m is little beside the 0.2 m of free fall in ten steps.
        const bool moved = glm::length(crate->position() - at) > 0.05f ||
                           std::abs(glm::dot(crate->rotation(), turn)) < 0.999f;
        EXPECT_TRUE(moved) << "still at " << at.x << " " << at.y << " " << at.z;
        // Only the carrier is destroyed explicitly, the crate being its child. A step then runs
        // before the next case puts a new crate in the same place.
        carrier->destroy();
        steps(1);
    }
}

// The boxes are 1 m deep, so their near faces lie half a metre before their centres: the zone at
// 0.5, Near at 2.5 and Far at 5.5. These are the distances in the table.
TEST_F(PhysicsBodies, LineCastFindsTheFirstColliderOnTheSegment) {
    Object* near = box("Near", {0, 0, 3}, {1, 1, 1});
    box("Far", {0, 0, 6}, {1, 1, 1});
    box("Zone", {0, 0, 1}, {1, 1, 1}, true);
    near->set_layer(4);
    steps(1);
    struct Case {
        const char* what;
        glm::vec3 to;
        // A bit mask in which bit n stands for layer n. The case with ~(1u << 4) therefore asks
        // for all layers but Near's.
        uint32_t layers;
        bool triggers;
        const char* hit;  // nullptr: nothing
        float distance;
    };
    const Case cases[] = {
        {"the nearest solid", {0, 0, 10}, engine::kAllLayers, false, "Near", 2.5f},
        {"a trigger only when asked", {0, 0, 10}, engine::kAllLayers, true, "Zone", 0.5f},
        {"past a layer left out", {0, 0, 10}, ~(1u << 4), false, "Far", 5.5f},
        {"nothing short of the first face", {0, 0, 2.4f}, engine::kAllLayers, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RaycastHit hit;
        // No real hit can have a negative distance, so this value shows whether a miss wrote to
        // the result.
        hit.distance = -1;
        const bool found = e.physics().line_cast({0, 0, 0}, c.to, hit, c.layers, c.triggers);
        ASSERT_EQ(found, c.hit != nullptr);
        if (!found) {
            EXPECT_EQ(hit.distance, -1) << "a miss leaves the hit alone";
            continue;
        }
        Object* o = engine::World::resolve(hit.object);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 0.001f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 0.001f);
        // The ray starts at the origin and runs along z, so the z of the hit point equals the
        // distance. The normal above points back towards the start.
        EXPECT_NEAR(hit.point.z, c.distance, 0.001f);
    }
}

// ---- Contacts ----

using PhysicsContacts = PhysicsTest;

TEST_F(PhysicsContacts, TriggerPairEntersStaysEveryStepAndExitsOnce) {
    Object* zone = box("Zone", {0, 5, 0}, {4, 1, 4}, true);
    ContactLog* zone_log = log(zone);
    zone_log->set_enabled(false);  // contacts reach disabled components too
    Object* ball = e.world().create_object("Ball");
    ball->set_position({0, 7, 0});
    ball->add_component<engine::SphereCollider>()->set_radius(0.25f);
    // Without gravity the ball keeps its 2 m/s, which is what makes the number of steps inside the
    // zone predictable.
    body(ball)->set_use_gravity(false);
    ball->get_component<Rigidbody>()->set_velocity({0, -2, 0});
    ContactLog* ball_log = log(ball);
    // 2 m/s through a 1 m zone: overlapping from y 5.75 down to 4.25, 0.75 s.
    steps(100);
    // The extra parentheses are needed: without them the preprocessor would split the braced list
    // at its comma and pass the macro too many arguments.
    EXPECT_EQ(ball_log->events, (Events{"trigger enter Zone", "trigger exit Zone"}));
    EXPECT_EQ(zone_log->events, (Events{"trigger enter Ball", "trigger exit Ball"}));
    const int stays = ball_log->stays["trigger Zone"];
    // The 0.75 s of overlap is 37.5 steps, and the first of them reports the enter instead of a
    // stay. The tolerance of one covers where the step boundaries fall.
    EXPECT_NEAR(stays, 37, 1) << "a stay every step inside but the first";
    EXPECT_EQ(zone_log->stays["trigger Ball"], stays);
    EXPECT_EQ(e.physics().contact_count(), 0u);
}

// The ball touches the floor and lies inside the zone, so each way of leaving must end both kinds
// of contact, with exactly one exit for each. The last case keeps the collider but takes away its
// body, which ends the contacts too.
TEST_F(PhysicsContacts, LeavingTheWorldEndsContactsOnce) {
    struct Case {
        const char* what;
        void (*leave)(Object& ball);
    };
    const Case cases[] = {
        {"destroyed", [](Object& b) { b.destroy(); }},
        {"deactivated", [](Object& b) { b.set_active(false); }},
        {"collider disabled",
         [](Object& b) { b.get_component<engine::SphereCollider>()->set_enabled(false); }},
        {"body disabled, collider static",
         [](Object& b) { b.get_component<Rigidbody>()->set_enabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
        ContactLog* zone_log = log(zone);
        Object* floor = box("Floor", {0, -0.5f, 0}, {4, 1, 4});
        ContactLog* floor_log = log(floor);
        Object* ball = e.world().create_object("Ball");
        ball->set_position({0, 0.25f, 0});
        ball->add_component<engine::SphereCollider>()->set_radius(0.25f);
        body(ball);
        // Kept because the pointer must not be used once the ball may have been destroyed. An id
        // can still be resolved, and gives null when the object is gone.
        const engine::ObjectId ball_id = ball->id();
        steps(10);
        // The whole log is compared, not just the lines about the ball. The floor also lies within
        // the zone's box, so this shows that two colliders without a body do not report each
        // other.
        ASSERT_EQ(zone_log->events, Events{"trigger enter Ball"});
        ASSERT_EQ(floor_log->events, Events{"collision enter Ball"});
        c.leave(*ball);
        steps(5);
        EXPECT_EQ(zone_log->events, (Events{"trigger enter Ball", "trigger exit Ball"}));
        EXPECT_EQ(floor_log->events, (Events{"collision enter Ball", "collision exit Ball"}));
        EXPECT_EQ(e.physics().contact_count(), 0u);
        for (Object* o : {zone, floor})
            o->destroy();
        // Three of the four cases leave the ball object alive. It has to go as well, or it would
        // meet the next case's zone and floor.
        if (Object* left = engine::World::resolve(ball_id)) left->destroy();
        steps(1);
    }
}

// Eats whatever enters its trigger, the way the pet eats food.
class Eater : public engine::Component {
  public:
    // The other object is destroyed from inside the contact callback, while the pair that reported
    // it is still being handled.
    void on_trigger_enter(Object& other) override { other.destroy(); }
};

// The three pieces start 1 m apart and reach the mouth's top at y 2 after about 0.42, 0.61 and
// 0.76 s. Each is eaten before the next arrives, which is why enters and exits alternate in the
// log.
TEST_F(PhysicsContacts, AHandlerDestroyingTheOtherSideEndsThePairCleanly) {
    // The comma expression registers the type and then yields true. As a function-local static it
    // runs once per process, even if the test is repeated.
    static const bool registered = (engine::ClassDb::global().add<Eater>("PhysicsTestEater"), true);
    (void)registered;
    Object* mouth = box("Mouth", {0, 1, 0}, {2, 2, 2}, true);
    mouth->add_component<Eater>();
    ContactLog* mouth_log = log(mouth);
    for (int i = 0; i < 3; ++i) {
        Object* food = box("Food", {0, 3.0f + float(i), 0}, {0.3f, 0.3f, 0.3f});
        body(food);
    }
    steps(60);
    EXPECT_EQ(mouth_log->events,
              (Events{"trigger enter Food", "trigger exit Food", "trigger enter Food",
                      "trigger exit Food", "trigger enter Food", "trigger exit Food"}));
    EXPECT_EQ(e.physics().contact_count(), 0u);
    EXPECT_EQ(e.world().find("Food"), nullptr);
}

// Asks the world about itself when a contact ends, as game code does.
class ExitCounter : public engine::Component {
  public:
    // Static, because the count is read after the engine, and the component with it, has been
    // destroyed.
    static inline int exits = 0;
    // What matters is that the handler calls into the world; the count goes up only if that world
    // still holds objects.
    void on_trigger_exit(Object&) override { exits += int(engine().world().object_count() > 0); }
};

TEST_F(PhysicsContacts, NothingIsHeardWhileTheEngineShutsDown) {
    static const bool registered =
        (engine::ClassDb::global().add<ExitCounter>("PhysicsTestExitCounter"), true);
    (void)registered;
    // A second engine on the heap, separate from the fixture's, so that the test can choose the
    // moment of shutdown and still check the count afterwards.
    auto shut = std::make_unique<engine::Engine>(options());
    Object* ball = shut->world().create_object("Ball");  // goes first, while the zone stays
    ball->add_component<engine::SphereCollider>();
    ball->add_component<Rigidbody>()->set_use_gravity(false);
    Object* zone = shut->world().create_object("Zone");
    zone->add_component<BoxCollider>()->set_is_trigger(true);
    zone->add_component<ExitCounter>();
    shut->frame(0.02);
    // Makes sure that a contact is open. Without one there would be no exit to suppress and the
    // test would pass for nothing.
    ASSERT_EQ(shut->physics().contact_count(), 1u);
    ExitCounter::exits = 0;
    shut.reset();  // the zone would ask a world that is half gone
    EXPECT_EQ(ExitCounter::exits, 0);
}

// ---- The character controller on the yard course ----

class PhysicsController : public PhysicsTest {
  protected:
    // Loads the course and runs one frame before looking up the pet. The assertions stop a test
    // from running without the scene or its pet.
    void SetUp() override {
        ASSERT_TRUE(e.scenes().load("yard"));
        e.frame(kDt);
        pet = e.world().find("Pet");
        ASSERT_NE(pet, nullptr);
        cc = pet->get_component<CharacterController>();
    }
    // Walks at `velocity` (m/s, horizontal) for `seconds`, falling like the game's pet does
    // (pressed down at 2 m/s while grounded); returns the frames that ended grounded.
    int walk(glm::vec3 velocity, float seconds) {
        int grounded = 0;
        float fall = 0.0f;
        // Rounded instead of cut off, since dividing by an inexact 1/60 can land just under a
        // whole number. The tests that expect exactly 120 or 240 grounded frames depend on this.
        const int frames = int(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) {
            // In the air the speed builds up by 9.81 / 60, about 0.16 m/s, per frame. On the
            // ground it is held at -2, so the next move still presses into the floor and can find
            // it.
            fall = cc->is_grounded() ? -2.0f : fall - 9.81f * kDt;
            // move() is given a displacement in metres, hence the product with the frame time.
            cc->move((velocity + glm::vec3(0, fall, 0)) * kDt);
            e.frame(kDt);
            grounded += cc->is_grounded() ? 1 : 0;
        }
        return grounded;
    }
    void place(glm::vec3 at, float slope) {
        // A teleport leaves the controller not grounded until it next moves. The small downward
        // move below settles that, so a walk starts with the steady press instead of a fall.
        e.physics().teleport(*pet, at);
        cc->set_slope_limit(slope);
        cc->move({0, -0.05f, 0});  // settle onto the ground
    }

    // Controller tests run at 60 frames per second, unlike the 0.02 s frames of steps().
    static constexpr float kDt = 1.0f / 60.0f;
    Object* pet = nullptr;
    CharacterController* cc = nullptr;
};

TEST_F(PhysicsController, WalksTheCourse) {
    struct Case {
        const char* what;
        glm::vec3 start;
        float slope;
        glm::vec3 velocity;
        float seconds;
        glm::vec3 lo, hi;  // where it must end up (the object's position)
    };
    // The ranges can be read against free travel. Walking at 3 m/s for 2 s would cover 6 m, so an
    // end near z 2.6 shows the wall held. In the 45 degree case x still gains its full 2 m, from
    // -7 to about -5, while z is stopped, so only the blocked part of the motion is lost.
    const Case cases[] = {
        {"up a 30 degree ramp at slope limit 65",
         {0, 0, -1},
         65,
         {0, 0, 2},
         2.5f,
         {-0.05f, 0.8f, 1.4f},
         {0.05f, 2.0f, 3.5f}},
        {"not up it at slope limit 20",
         {0, 0, -1},
         20,
         {0, 0, 2},
         2.5f,
         {-0.05f, -0.01f, -0.5f},
         {0.05f, 0.1f, 0.1f}},
        {"stopped by a wall",
         {-6, 0, 0},
         65,
         {0, 0, 3},
         2.0f,
         {-6.05f, -0.01f, 2.5f},
         {-5.95f, 0.05f, 2.62f}},
        {"sliding along a wall it meets at 45 degrees",
         {-7, 0, 1},
         65,
         {2, 0, 2},
         1.0f,
         {-5.2f, -0.01f, 2.5f},
         {-4.8f, 0.05f, 2.62f}},
        {"over a 0.15 m step at slope limit 20",
         {12, 0, 0},
         20,
         {0, 0, 1.5f},
         2.5f,
         {11.95f, 0.14f, 3.0f},
         {12.05f, 0.2f, 4.0f}},
        {"over a 15 degree crest and down",
         {6, 0, -1},
         65,
         {0, 0, 2},
         4.0f,
         {5.95f, -0.01f, 6.2f},
         {6.05f, 0.05f, 7.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same pet is used for all cases, so each begins by setting its place and its slope
        // limit afresh.
        place(c.start, c.slope);
        walk(c.velocity, c.seconds);
        const glm::vec3 p = pet->position();
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(p[k], c.lo[k]) << "axis " << k;
            EXPECT_LE(p[k], c.hi[k]) << "axis " << k;
        }
        EXPECT_TRUE(cc->is_grounded());
    }
}

TEST_F(PhysicsController, GroundedEveryFrameOnFlatGroundAndOverACrest) {
    place({24, 0, 0}, 65);
    // Two seconds at 60 frames per second are 120 frames, so not a single one may end in the air.
    EXPECT_EQ(walk({1, 0, 1}, 2.0f), 120) << "flat ground";
    place({6, 0, -1}, 65);
    // On a 15 degree descent at 2 m/s the ground drops away at about 0.54 m/s. The 2 m/s press of
    // walk() is faster than that, which lets the pet stay on the slope past the ridge.
    EXPECT_EQ(walk({0, 0, 2}, 4.0f), 240) << "up, over the ridge and down";
}

// The pet and its model each carry a log, and the carpet has to tell them apart: each pair gives
// one enter and one exit, heard on both sides.
TEST_F(PhysicsController, PetWalkingThroughACarpetIsHeardOnceOnEverySide) {
    place({18, 0, 0}, 65);
    walk({0, 0, 2}, 3.5f);
    auto* carpet = e.world().find("carpet_1")->get_component<ContactLog>();
    auto* model = e.world().find("Pet/Model")->get_component<ContactLog>();
    auto* own = pet->get_component<ContactLog>();
    const Events in_and_out = {"trigger enter carpet_1", "trigger exit carpet_1"};
    EXPECT_EQ(own->about("carpet"), in_and_out) << "the controller's own capsule";
    EXPECT_EQ(model->about("carpet"), in_and_out) << "the model's trigger on its kinematic body";
    EXPECT_EQ(carpet->about("Pet"), (Events{"trigger enter Pet", "trigger exit Pet"}));
    EXPECT_EQ(carpet->about("Model"), (Events{"trigger enter Model", "trigger exit Model"}));
    EXPECT_GT(model->stays["trigger carpet_1"], 50);
    EXPECT_TRUE(model->about("Pet").empty() && own->about("Model").empty())
        << "the pet never touches its own model";
}

TEST_F(PhysicsController, WalkingIntoAWallIsACollisionOnBothSides) {
    Object* wall = e.world().find("Wall");
    ContactLog* wall_log = log(wall);
    ContactLog* own = pet->get_component<ContactLog>();
    place({-6, 0, 0}, 65);
    // Free travel would be 4.5 m, but the wall is reached after about 2.6 m, or 0.87 s. The
    // remaining time is spent pushing against it, which produces the stays.
    walk({0, 0, 3}, 1.5f);
    EXPECT_EQ(wall_log->about("Pet"), Events{"collision enter Pet"});
    EXPECT_NEAR(wall_log->impact, 3.0f, 0.01f) << "at walking pace, though it stops dead";
    EXPECT_EQ(own->about("Wall"), Events{"collision enter Wall"});
    EXPECT_GT(own->stays["collision Wall"], 10) << "pressing on it";
    walk({0, 0, -3}, 0.5f);
    EXPECT_EQ(wall_log->about("Pet"), (Events{"collision enter Pet", "collision exit Pet"}));
    // This log is not cleared during the test, so a single enter means that neither stopping at
    // the wall nor turning back broke the floor contact.
    EXPECT_EQ(own->about("Floor"), Events{"collision enter Floor"}) << "standing all along";
}

TEST_F(PhysicsController, RidingAMovingParentKeepsItsContacts) {
    place({24, 0, 5}, 65);
    // Six frames on the spot let the floor contact begin before the log is cleared. Any event
    // about the floor after that would mean the ride had interrupted it.
    walk({0, 0, 0}, 0.1f);
    Object* ride = e.world().create_object("Carousel");
    pet->set_parent(ride);
    auto* own = pet->get_component<ContactLog>();
    own->clear();
    for (int i = 0; i < 60; ++i) {  // carried round at 1 m/s, pressing down as the pet does
        ride->set_position(ride->position() + glm::vec3(1.0f * kDt, 0, 0));
        // The controller itself only presses down; the sideways motion comes from the parent.
        // Sixty frames at 1/60 m each carry the pet from x 24 to 25.
        cc->move({0, -2.0f * kDt, 0});
        e.frame(kDt);
    }
    EXPECT_NEAR(pet->position().x, 25.0f, 0.01f);
    EXPECT_TRUE(own->about("Floor").empty()) << "carried by code, not teleported";
    EXPECT_GT(own->stays["collision Floor"], 40);
}

TEST_F(PhysicsController, RootMotionSwitchedOnLaterMovesThroughTheControllerAndStopsAtAWall) {
    place({-6, 0, 0}, 65);
    auto* anim = pet->add_component<engine::Animator>();
    engine::AnimState slide;
    std::string error;
    ASSERT_TRUE(engine::AnimState::parse("Slide length=3 velocity=0,0,2", slide, error)) << error;
    anim->set_states({slide});
    anim->play("Slide", 0, 0.0f);
    walk({0, 0, 0}, 0.5f);
    EXPECT_NEAR(pet->position().z, 0.0f, 0.01f) << "off: the state plays in place";

    anim->apply_root_motion = true;
    // The furthest point is tracked over all frames, so passing through the wall and being pushed
    // back would still be noticed.
    float farthest = 0.0f;
    for (int i = 0; i < 120; ++i) {  // the state alone would carry it to z 3, past the wall
        e.frame(kDt);
        farthest = std::max(farthest, pet->position().z);
    }
    EXPECT_GT(pet->position().z, 2.4f);
    EXPECT_LT(farthest, 2.62f);
    // The body is where the object is: a step back from there is not blocked or pushed.
    anim->apply_root_motion = false;
    const float at = pet->position().z;
    // The result is read without running a frame, so move() must update the object's position
    // before it returns.
    cc->move({0, -0.05f, -0.5f});
    EXPECT_NEAR(pet->position().z, at - 0.5f, 0.01f);
}

TEST_F(PhysicsController, TeleportedNextToAWallItIsStillBlocked) {
    place({-6, 0, 0}, 65);
    // Calls teleport() directly, because place() would make its settling move and hide the state
    // checked on the next line. From z 2.4 there is only about 0.2 m left before the wall.
    e.physics().teleport(*pet, {-6, 0, 2.4f});
    EXPECT_FALSE(cc->is_grounded()) << "nothing is known of the new place before a move";
    cc->move({0, -0.05f, 1.0f});
    EXPECT_LT(pet->position().z, 2.62f);
    EXPECT_TRUE(cc->is_grounded());
}

TEST_F(PhysicsController, AMoveOfFiftyMetresStopsAtAThinWall) {
    place({-12, 0, 0}, 65);
    // The whole distance is covered in one call with no frame in between. Testing only the end
    // point at z 50 would miss the wall, so the path has to be swept.
    cc->move({0, 0, 50});
    EXPECT_LT(pet->position().z, 5.0f - 0.025f - 0.3f + 0.001f);
    // Together with the upper limit of 4.676 this pins the stop to just before the wall, and rules
    // out a move that was simply refused.
    EXPECT_GT(pet->position().z, 4.5f);
    EXPECT_TRUE(cc->collision_flags() & engine::CollisionFlags::Sides);
}

}  // namespace
