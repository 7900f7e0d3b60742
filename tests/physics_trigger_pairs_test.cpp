// Which trigger pairs exist at all, and exactly where they start: the colliders of one body
// never meet each other, while a trigger riding a body still meets static zones, static solids
// and other bodies' triggers; shapes meet where they reach; and a pair at rest stays until a
// side moves or changes shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "probe_components.h"

namespace {

using engine::Object;
using engine::Rigidbody;
using probe::ContactLog;
using Events = std::vector<std::string>;

class TriggerPairs : public ::testing::Test {
  protected:
    static engine::EngineOptions options() {
        probe::register_probe_types();
        engine::EngineOptions o;
        o.memory_profile = true;
        o.data_dir = std::string(BH_FIXTURE_DIR) + "/scenes";
        return o;
    }
    Object* box(const std::string& name, Object* parent, glm::vec3 at, glm::vec3 size,
                bool trigger) {
        Object* o = e.world().create_object(name, parent);
        o->set_local_position(at);
        auto* c = o->add_component<engine::BoxCollider>();
        c->set_size(size);
        c->set_is_trigger(trigger);
        return o;
    }
    ContactLog* log(Object* o) { return o->add_component<ContactLog>(); }
    // A body at `at` with two overlapping trigger children and, when `solid`, a solid sphere
    // of its own; each part and the body's object keep a log.
    Object* carrier(const std::string& name, glm::vec3 at, bool kinematic, bool solid) {
        Object* c = e.world().create_object(name);
        c->set_position(at);
        if (solid) c->add_component<engine::SphereCollider>()->set_radius(0.4f);
        auto* rb = c->add_component<Rigidbody>();
        rb->set_is_kinematic(kinematic);
        rb->set_use_gravity(false);
        log(c);
        log(box(name + "SeatA", c, {0.3f, 0, 0}, {1, 1, 1}, true));
        log(box(name + "SeatB", c, {-0.3f, 0, 0}, {1, 1, 1}, true));
        return c;
    }
    static const Events& heard(Object* o) { return o->get_component<ContactLog>()->events; }
    static Object* child(Object* o, const std::string& name) {
        for (Object* c : o->children())
            if (c->name() == name) return c;
        return nullptr;
    }

    engine::Engine e{options()};
};

TEST_F(TriggerPairs, CollidersOfOneBodyNeverHearEachOther) {
    struct Case {
        const char* what;
        bool kinematic, solid;
    };
    const Case cases[] = {
        {"a kinematic body's two triggers, moved by code", true, false},
        {"a kinematic body's triggers and its solid", true, true},
        {"a dynamic body's triggers and its solid, drifting", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* ride = carrier("Ride", {0, 2, 0}, c.kinematic, c.solid);
        if (!c.kinematic) ride->get_component<Rigidbody>()->set_velocity({0.5f, 0, 0});
        for (int i = 0; i < 50; ++i) {
            if (c.kinematic) {
                ride->set_position({0.02f * float(i), 2, 0});
                ride->set_rotation(glm::angleAxis(0.05f * float(i), glm::vec3(0, 1, 0)));
            }
            e.frame(0.02);
        }
        for (Object* o : {ride, child(ride, "RideSeatA"), child(ride, "RideSeatB")})
            EXPECT_EQ(heard(o), Events{}) << o->name();
        EXPECT_EQ(e.physics().contact_count(), 0u);
        ride->destroy();
        e.frame(0.02);
    }
}

TEST_F(TriggerPairs, ATriggerRidingABodyStillMeetsWhatIsNotItsOwn) {
    // The ride passes at 1 m/s through a static zone, a static wall and another body's
    // trigger, each in turn.
    Object* zone = box("Zone", nullptr, {3, 2, 0}, {1, 1, 1}, true);
    log(zone);
    Object* wall = box("Wall", nullptr, {6, 2, 0}, {0.2f, 1, 1}, false);
    log(wall);
    Object* other = carrier("Other", {9, 2, 0}, true, false);
    Object* ride = carrier("Ride", {0, 2, 0}, true, false);
    for (int i = 0; i <= 600; ++i) {
        ride->set_position({0.02f * float(i), 2, 0});
        e.frame(0.02);
    }
    for (Object* o : {zone, wall})
        EXPECT_EQ(heard(o), (Events{"trigger enter RideSeatA", "trigger enter RideSeatB",
                                    "trigger exit RideSeatA", "trigger exit RideSeatB"}))
            << o->name();
    const Events seat_a = heard(child(ride, "RideSeatA"));
    for (const char* name : {"Zone", "Wall", "OtherSeatA", "OtherSeatB"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::count(seat_a.begin(), seat_a.end(), std::string("trigger enter ") + name), 1);
        EXPECT_EQ(std::count(seat_a.begin(), seat_a.end(), std::string("trigger exit ") + name), 1);
    }
    // The body's object hears its parts' meetings once per other object, never its own parts.
    for (const std::string& line : heard(ride))
        EXPECT_EQ(line.find("Ride"), std::string::npos) << line;
    for (const std::string& line : heard(other))
        EXPECT_EQ(line.find("Other"), std::string::npos) << line;
    EXPECT_EQ(e.physics().contact_count(), 0u);
}

// A crate asleep in a zone stays every step; what ends it is the crate moved by code, either
// side's collider reshaped where it stands, or the zone switched off.
TEST_F(TriggerPairs, APairAtRestStaysUntilASideMovesOrChangesShape) {
    struct Case {
        const char* what;
        void (*act)(Object& zone, Object& crate);
    };
    const Case cases[] = {
        {"the crate lifted out by code",
         [](Object&, Object& crate) { crate.set_position({1.5f, 4, 0}); }},
        {"the zone shrunk to 2 cm short of the crate (their boxes still overlap)",
         [](Object& zone, Object&) {
             zone.get_component<engine::BoxCollider>()->set_size({2.46f, 0.4f, 4});
         }},
        {"the crate's box shrunk to a sliver at its feet",
         [](Object&, Object& crate) {
             auto* box = crate.get_component<engine::BoxCollider>();
             box->set_size({0.01f, 0.01f, 0.01f});
             box->set_center({0, -0.2f, 0});
         }},
        {"the zone switched off",
         [](Object& zone, Object&) {
             zone.get_component<engine::BoxCollider>()->set_enabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* floor = box("Floor", nullptr, {0, -0.5f, 0}, {20, 1, 20}, false);
        Object* zone = box("Zone", nullptr, {0, 0.5f, 0}, {4, 0.4f, 4}, true);
        ContactLog* heard = log(zone);
        Object* crate = box("Crate", nullptr, {1.5f, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, false);
        Rigidbody* rb = crate->add_component<Rigidbody>();
        for (int i = 0; i < 200; ++i)
            e.frame(0.02);
        ASSERT_TRUE(rb->is_sleeping());
        ASSERT_EQ(heard->events, Events{"trigger enter Crate"});
        heard->stays.clear();
        for (int i = 0; i < 20; ++i)
            e.frame(0.02);
        EXPECT_EQ(heard->stays["trigger Crate"], 20) << "asleep, it still stays every step";
        c.act(*zone, *crate);
        e.frame(0.02);
        EXPECT_EQ(heard->events, (Events{"trigger enter Crate", "trigger exit Crate"}));
        for (Object* o : {floor, zone, crate})
            o->destroy();
        e.frame(0.02);
    }
}

// A trigger meets spheres, capsules and boxes exactly where their shapes reach, a hair inside
// or outside: a box's edges and corners are rounded by its margin (0.04 m for boxes of 0.4 m and
// more), except between two boxes when one is a body's part; and a body's parts are met one by
// one.
TEST_F(TriggerPairs, ATriggerMeetsWhatItReachesAndNothingAHairFurther) {
    const float r = 0.3f, hair = 0.003f, pi = 3.14159265f;
    const glm::vec3 corner(0.46f), diagonal = glm::normalize(glm::vec3(1.0f));
    const glm::vec3 top_edge(0.46f, 0.46f, 0.0f), across = glm::normalize(glm::vec3(1, 1, 0));
    const float edge = 0.46f * std::sqrt(2.0f);  // the turned box's core edge on the x axis
    const float cube_edge = 0.16f * std::sqrt(2.0f);  // the turned cube's core edge, off centre
    const glm::vec3 low_end(0, 0.07f, 0);  // the capsule's lower end below its centre
    struct Case {
        const char* what;
        const char* probe;  // trigger "sphere" (r), "cube" (0.4 m), "turned cube" or "capsule"
        const char* other;  // "box", "turned box", "zone" (a trigger box), "sphere" or "body"
        glm::vec3 at;       // the probe's centre
        Events heard;       // the objects that hear it enter
    };
    const Case cases[] = {
        {"a face, just inside", "sphere", "box", {0.5f + r - hair, 0.2f, 0.1f}, {"Other"}},
        {"a face, just outside", "sphere", "box", {0.5f + r + hair, 0.2f, 0.1f}, {}},
        {"a rounded corner, just inside", "sphere", "box", corner + diagonal * (r + 0.04f - hair),
         {"Other"}},
        {"a rounded corner, just outside", "sphere", "box",
         corner + diagonal * (r + 0.04f + hair), {}},
        {"a turned box's edge, just inside", "sphere", "turned box",
         {edge + 0.04f + r - hair, 0, 0}, {"Other"}},
        {"a turned box's edge, just outside", "sphere", "turned box",
         {edge + 0.04f + r + hair, 0, 0}, {}},
        {"a sphere, just inside", "sphere", "sphere", {0, 0.5f + r - hair, 0}, {"Other"}},
        {"a sphere, just outside", "sphere", "sphere", {0, 0.5f + r + hair, 0}, {}},
        {"a body's right part only (and the body)", "sphere", "body", {1.25f + r - hair, 0, 0},
         {"Other", "Right"}},
        {"between a body's parts", "sphere", "body", {0, 0, 0}, {}},
        {"a cube on a face, just inside", "cube", "box", {0.7f - hair, 0.1f, 0}, {"Other"}},
        {"a cube on a face, just outside", "cube", "box", {0.7f + hair, 0.1f, 0}, {}},
        {"a cube's rounded corner, just inside", "cube", "box",
         glm::vec3(0.62f) + diagonal * (0.08f - hair), {"Other"}},
        {"a cube's rounded corner, just outside", "cube", "box",
         glm::vec3(0.62f) + diagonal * (0.08f + hair), {}},
        {"sharp corners that would just meet", "cube", "box", glm::vec3(0.7f - hair), {}},
        {"a turned cube's rounded edge, just inside", "turned cube", "box",
         {0.54f + cube_edge - hair, 0, 0}, {"Other"}},
        {"a turned cube's rounded edge, just outside", "turned cube", "box",
         {0.54f + cube_edge + hair, 0, 0}, {}},
        {"a cube on a body's box part, corner to plain corner", "cube", "body",
         glm::vec3(1, 0, 0) + glm::vec3(0.45f - hair), {"Other", "Right"}},
        {"a cube past a body's box part's plain corner", "cube", "body",
         glm::vec3(1, 0, 0) + glm::vec3(0.45f + hair), {}},
        {"a turned cube's plain edge on a body's box part, just inside", "turned cube", "body",
         {1.25f + 0.2f * std::sqrt(2.0f) - hair, 0, 0}, {"Other", "Right"}},
        {"a turned cube's plain edge on a body's box part, just outside", "turned cube", "body",
         {1.25f + 0.2f * std::sqrt(2.0f) + hair, 0, 0}, {}},
        {"a capsule on a zone's side, just inside", "capsule", "zone", {0.5f + 0.18f - hair, 0, 0},
         {"Other"}},
        {"a capsule on a zone's side, just outside", "capsule", "zone",
         {0.5f + 0.18f + hair, 0, 0}, {}},
        {"a capsule on a zone's rounded edge, just inside", "capsule", "zone",
         top_edge + across * (0.22f - hair) + low_end, {"Other"}},
        {"a capsule on a zone's rounded edge, just outside", "capsule", "zone",
         top_edge + across * (0.22f + hair) + low_end, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string other = c.other, kind = c.probe;
        Object* root = e.world().create_object("Other");
        if (other == "body") {
            auto* rb = root->add_component<Rigidbody>();
            rb->set_is_kinematic(true);
            log(box("Left", root, {-1, 0, 0}, {0.5f, 0.5f, 0.5f}, false));
            log(box("Right", root, {1, 0, 0}, {0.5f, 0.5f, 0.5f}, false));
        } else if (other == "sphere") {
            auto* s = root->add_component<engine::SphereCollider>();
            s->set_radius(0.5f);
            s->set_is_trigger(true);
        } else {
            auto* b = root->add_component<engine::BoxCollider>();
            b->set_size({1, 1, 1});
            b->set_is_trigger(other == "zone");
            if (other == "turned box")
                root->set_rotation(glm::angleAxis(0.25f * pi, glm::vec3(0, 1, 0)));
        }
        log(root);
        Object* probe = e.world().create_object("Probe");
        probe->set_position(c.at);
        if (kind == "capsule") {
            auto* cc = probe->add_component<engine::CharacterController>();
            cc->set_radius(0.18f);
            cc->set_height(0.5f);
        } else {
            probe->add_component<Rigidbody>()->set_is_kinematic(true);
        }
        if (kind == "sphere") {
            auto* sphere = probe->add_component<engine::SphereCollider>();
            sphere->set_radius(r);
            sphere->set_is_trigger(true);
        } else if (kind != "capsule") {
            auto* cube = probe->add_component<engine::BoxCollider>();
            cube->set_size({0.4f, 0.4f, 0.4f});
            cube->set_is_trigger(true);
            if (kind == "turned cube")
                probe->set_rotation(glm::angleAxis(0.25f * pi, glm::vec3(0, 1, 0)));
        }
        e.frame(0.02);
        e.frame(0.02);
        for (Object* o : std::vector<Object*>{root, child(root, "Left"), child(root, "Right")}) {
            if (!o) continue;
            const bool entered = heard(o) == Events{"trigger enter Probe"};
            const bool named = std::count(c.heard.begin(), c.heard.end(), o->name()) > 0;
            EXPECT_EQ(entered, named) << o->name();
        }
        probe->destroy();
        root->destroy();
        e.frame(0.02);
    }
}

}  // namespace
