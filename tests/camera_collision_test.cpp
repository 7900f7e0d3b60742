// The follow camera against walls: the sphere cast it relies on (fixed solid geometry only), and
// the pet's normal camera in the first house staying on the pet's side of walls and furniture,
// pulled in at once and easing back out once clear.
#include "engine/render/camera_collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "game_session.h"
#include "test_options.h"

namespace {
using engine::Object;

// ---- The sphere cast ----

class SphereCast : public ::testing::Test {
  protected:
    Object* box(const std::string& name, glm::vec3 at, bool trigger = false) {
        Object* o = e.world().create_object(name);
        o->set_position(at);
        auto* c = o->add_component<engine::BoxCollider>();
        c->set_size({1, 1, 1});
        c->set_is_trigger(trigger);
        return o;
    }
    engine::Engine e{testkit::engine_options(std::string(BH_FIXTURE_DIR) + "/scenes")};
};

TEST_F(SphereCast, MeetsTheFirstSolidColliderWhereTheSphereTouchesIt) {
    box("Zone", {0, 0, 2}, true);
    Object* crate = box("Crate", {0, 0, 4});
    crate->add_component<engine::Rigidbody>()->set_use_gravity(false);
    box("Wall", {0, 0, 7})->set_layer(3);
    box("Far", {0, 0, 10});
    e.frame(0.02);
    struct Case {
        const char* what;
        float radius;
        uint32_t layers;
        bool static_only;
        const char* hit;  // nullptr: nothing in the way
        float distance;   // how far the centre gets: the face, less the radius
    };
    const Case cases[] = {
        {"triggers never count", 0.25f, engine::kAllLayers, false, "Crate", 3.25f},
        {"fixed geometry only: past the body", 0.25f, engine::kAllLayers, true, "Wall", 6.25f},
        {"a wider sphere stops sooner", 0.5f, engine::kAllLayers, true, "Wall", 6.0f},
        {"past a layer left out", 0.25f, ~(1u << 3), true, "Far", 9.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RaycastHit hit;
        ASSERT_TRUE(e.physics().sphere_cast({0, 0, 0}, {0, 0, 12}, c.radius, hit, c.layers,
                                            c.static_only));
        Object* o = engine::World::resolve(hit.object);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 0.01f);
        EXPECT_NEAR(hit.point.z, c.distance + c.radius, 0.01f);
    }
    // Short of the first face, and beside everything, nothing is in the way.
    engine::RaycastHit miss;
    miss.distance = -1;
    EXPECT_FALSE(e.physics().sphere_cast({0, 0, 0}, {0, 0, 3.0f}, 0.25f, miss));
    EXPECT_FALSE(e.physics().sphere_cast({2, 0, 0}, {2, 0, 12}, 0.25f, miss));
    EXPECT_EQ(miss.distance, -1);
}

TEST_F(SphereCast, FixedGeometryBoundsLeaveBodiesAndTriggersOut) {
    glm::vec3 lo, hi;
    EXPECT_FALSE(e.physics().static_bounds(lo, hi));
    box("Floor", {0, -0.5f, 0});
    box("Shelf", {3, 2, 0});
    box("Zone", {0, -9, 0}, true);
    box("Ball", {0, -20, 0})->add_component<engine::Rigidbody>()->set_use_gravity(false);
    e.frame(0.02);
    ASSERT_TRUE(e.physics().static_bounds(lo, hi));
    EXPECT_NEAR(lo.y, -1.0f, 0.05f);
    EXPECT_NEAR(hi.y, 2.5f, 0.05f);
    EXPECT_NEAR(hi.x, 3.5f, 0.05f);
}

// ---- The pet's camera in the first house ----

class HouseCamera : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::make_unique<testkit::GameSession>(BH_DATA_DIR);
        e_ = &game_->engine();
        e_->prefs().set_int("single", 1);
        game_->ok("load dum1\nrun 0.5");
        pet_ = e_->world().find_with_tag("Player")->parent();
        ASSERT_NE(pet_, nullptr);
        Object* cam = pet_->find_child("Cameras/NormalCamera");
        ASSERT_NE(cam, nullptr);
        camera_ = cam;
        follow_ = cam->get_component<engine::CameraCollision>();
        ASSERT_NE(follow_, nullptr) << "the pet's normal camera keeps out of walls";
    }
    // The pet stands at (x, 0, z) turned `heading` degrees from +Z; then `seconds` pass.
    void stand(float x, float z, float heading, double seconds) {
        e_->physics().teleport(*pet_, {x, 0.0f, z});
        pet_->set_rotation(engine::quat_from_euler({0, heading, 0}));
        for (int i = 0; i < std::max(1, int(std::lround(seconds * 60))); ++i)
            e_->frame(1.0 / 60.0);
    }
    glm::vec3 world(glm::vec3 local) const { return pet_->transform_point(local); }
    float rest_distance() const {
        return glm::length(world(follow_->rest_position()) - world(follow_->pivot));
    }
    // What fixed geometry lies between the pet (its body, and the point above it that the
    // camera slides to) and the camera ("" for nothing). Loose props (bodies of their own)
    // may stand in the view; walls and furniture may not.
    std::string blocking() const {
        for (glm::vec3 from : {world(follow_->target), world(follow_->pivot_now())}) {
            engine::RaycastHit hit;
            if (!e_->physics().line_cast(from, camera_->position(), hit)) continue;
            Object* o = engine::World::resolve(hit.object);
            bool loose = false;
            for (Object* p = o; p && !loose; p = p->parent())
                loose = p->get_component<engine::Rigidbody>() != nullptr;
            if (!loose) return o ? o->path() : "?";
        }
        return "";
    }
    // Where the pet's body shows on the screen (x, y in pixels; z its distance ahead).
    glm::vec3 on_screen() const {
        return camera_->get_component<engine::Camera>()->world_to_screen(world(follow_->target),
                                                                         1280, 720);
    }

    std::unique_ptr<testkit::GameSession> game_;
    engine::Engine* e_ = nullptr;
    Object* pet_ = nullptr;
    Object* camera_ = nullptr;
    engine::CameraCollision* follow_ = nullptr;
};

TEST_F(HouseCamera, StaysOnThePetsSideOfWallsAndFurniture) {
    struct Spot {
        const char* what;
        float x, z, heading;
    };
    const Spot spots[] = {
        {"back to the hall's outer wall", 6.5f, -5.5f, 0},
        {"back to the kitchen's east wall", 7.5f, 1.5f, -90},
        {"back to the hall's east wall", 7.5f, -1.8f, -90},
        {"back to the wall between kitchen and hall", 2.5f, 0.5f, 0},
        {"back to the living room's north wall", -2.5f, 5.5f, 180},
        {"the dining table behind", 5.8f, 1.8f, 180},
        {"turning at the bedroom's west wall", -7.5f, -2.5f, 120},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.what);
        stand(s.x, s.z, s.heading, 0.5);
        EXPECT_EQ(blocking(), "");
        EXPECT_LT(follow_->distance, rest_distance() - 0.3f) << "pulled in";
        // The camera looks down at the pet: it stays in the picture, ahead of the camera.
        const glm::vec3 p = on_screen();
        EXPECT_GT(p.z, 0.1f);
        EXPECT_GT(p.x, 200.0f);
        EXPECT_LT(p.x, 1080.0f);
        EXPECT_GT(p.y, 100.0f);
        EXPECT_LT(p.y, 700.0f);
        // Inside the house, whatever the heading.
        const glm::vec3 c = camera_->position();
        EXPECT_LT(std::abs(c.x), 7.9f);
        EXPECT_LT(std::abs(c.z), 5.9f);
        EXPECT_LT(c.y, 2.6f);
    }
}

TEST_F(HouseCamera, ClosesInAtOnceAndEasesBackOutInTheOpen) {
    const glm::quat framing = follow_->rest_rotation();
    stand(4.0f, -3.0f, 0, 3.0);  // the middle of the hall: nothing behind
    EXPECT_NEAR(follow_->distance, rest_distance(), 0.01f);
    EXPECT_NEAR(glm::length(camera_->local_position() - follow_->rest_position()), 0.0f, 0.01f);
    EXPECT_NEAR(std::abs(glm::dot(camera_->local_rotation(), framing)), 1.0f, 1e-4f)
        << "the scene's own framing, untouched";
    const glm::vec3 framed = on_screen();

    stand(6.5f, -5.5f, 0, 0);  // one frame with the outer wall behind
    EXPECT_EQ(blocking(), "");
    const float close = follow_->distance;
    EXPECT_LT(close, rest_distance() / 2);

    stand(4.0f, -3.0f, 0, 0);  // back in the open: it does not jump out in one frame
    EXPECT_LT(follow_->distance, close + 0.5f * (rest_distance() - close));
    stand(4.0f, -3.0f, 0, 3.0);
    EXPECT_NEAR(follow_->distance, rest_distance(), 0.01f);
    EXPECT_NEAR(glm::distance(on_screen(), framed), 0.0f, 1.0f);
}

}  // namespace
