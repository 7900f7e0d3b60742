// The levels' camera and view components: the supermarket's shelf camera (and why it keeps
// still elsewhere), zones that switch loose things' physics or far renderers with the pet, the
// mouse camera, the follow camera, things that face the camera, spin, tumble and rise, the
// material switch, and scenes whose cameras, rigs or bodies are missing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "game/props/hide_show_render.h"
#include "game/props/kamera.h"
#include "game/props/material_change.h"
#include "game/props/movement.h"
#include "game/props/random_rotate.h"
#include "game/props/rotace_z.h"
#include "game/props/rotate.h"
#include "game/props/simple_face_camera.h"
#include "game/props/test_mera_ch.h"
#include "game/props/third_person_camera2.h"
#include "game/register_types.h"
#include "test_options.h"

namespace {
using engine::Object;
using engine::quat_from_euler;

const std::string kDir = std::string(BH_FIXTURE_DIR) + "/scenes/views";
constexpr double kFrame = 1.0 / 60.0;

float degrees_between(glm::quat a, glm::quat b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

int lines_with(std::size_t since, const std::string& text) {
    int n = 0;
    for (const std::string& line : engine::Log::since(since))
        n += line.find(text) != std::string::npos;
    return n;
}

class Views : public ::testing::Test {
  protected:
    void SetUp() override {
        game::register_types();
        e_ = std::make_unique<engine::Engine>(testkit::engine_options(kDir));
    }
    void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(e_->scenes().load(scene, &error)) << error;
        frames(1);
    }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i)
            e_->frame(dt);
    }
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }
    Object* at(const std::string& path) { return testkit::object_at(e_->world(), path); }
    template <class C>
    C* comp(const std::string& path) {
        Object* o = at(path);
        return o ? o->get_component<C>() : nullptr;
    }
    // The pet stand-in steps to x along the floor and the physics notices.
    void pet_to(float x) {
        at("Pet")->set_position({x, 0.5f, 0.0f});
        frames(3);
    }
    Object* made(const std::string& name, Object* parent = nullptr) {
        return e_->world().create_object(name, parent);
    }

    std::unique_ptr<engine::Engine> e_;
};

// ---- The shelf camera ----

TEST_F(Views, TheShelfCameraKeepsOutOfShelvesOnlyInTheSupermarket) {
    struct Case {
        const char* scene;
        bool wall, shelf;
        float min_distance;  // while it stands there
        float distance;      // where it is heading; the camera's local z is its negative
    };
    const Case cases[] = {
        {"market", false, false, 0.55f, 0.6f},  // nothing in the way: its preferred distance
        {"market", true, false, 0.55f, 0.55f},  // a wall at 0.25 m: no nearer than the nearest
        {"market", false, true, 0.35f, 0.35f},  // brushing a shelf it may come nearer
        {"aisle", true, false, 0.55f, 1.0f},    // another level: where the scene put it
        {"aisle", false, true, 0.35f, 1.0f},    // ... though the shelf still counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.wall ? " wall" : "") + (c.shelf ? " shelf" : ""));
        load(c.scene);
        auto* k = comp<game::kamera>("Pivot/Cam");
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->dollyDir, glm::vec3(0, 0, -1));
        at("Wall")->set_active(c.wall);
        at("Shelf")->set_active(c.shelf);
        seconds(3);
        EXPECT_FLOAT_EQ(k->minDistance, c.min_distance);
        EXPECT_NEAR(k->distance, c.distance, 1e-4f);
        EXPECT_NEAR(at("Pivot/Cam")->local_position().z, -c.distance, 2e-3f);
        EXPECT_NEAR(at("Pivot/Cam")->local_position().x, 0.0f, 1e-6f);
        // Leaving the shelf gives the old nearest back.
        at("Shelf")->set_active(false);
        frames(3);
        EXPECT_FLOAT_EQ(k->minDistance, 0.55f);
    }
}

TEST_F(Views, TheShelfCameraEasesInAtItsRateOfFrameTime) {
    load("market");
    auto* k = comp<game::kamera>("Pivot/Cam");
    const float z0 = at("Pivot/Cam")->local_position().z;
    frames(1);
    // One frame: a twentieth (1/60 s × 3) of the way from -1 towards -0.6.
    EXPECT_NEAR(at("Pivot/Cam")->local_position().z, z0 + (-0.6f - z0) * 3.0f / 60.0f, 1e-4f);
    k->smooth = 1000;  // a factor above 1 goes all the way, never past it
    frames(1);
    EXPECT_NEAR(at("Pivot/Cam")->local_position().z, -0.6f, 1e-5f);
}

// ---- Zones that follow the pet ----

TEST_F(Views, ThePhysicsZoneSwitchesItsChildrenEveryTimeThePetComesAndGoes) {
    load("zones");
    auto crates = {comp<engine::Rigidbody>("Storeroom/Crate1"),
                   comp<engine::Rigidbody>("Storeroom/Crate2")};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (auto* c : crates)
            EXPECT_TRUE(c->is_kinematic());
        pet_to(10);
        for (auto* c : crates)
            EXPECT_FALSE(c->is_kinematic());
        pet_to(0);
    }
    // Something else walking in changes nothing.
    at("Ball")->set_position({10, 0.5f, 0});
    frames(3);
    for (auto* c : crates)
        EXPECT_TRUE(c->is_kinematic());
}

TEST_F(Views, TheShowZoneDrawsItsRenderersWhileThePetStaysInside) {
    load("zones");
    auto* zone = comp<game::HideShowRender>("Parlour");
    auto lamps = {comp<engine::MeshRenderer>("Lamp1"), comp<engine::MeshRenderer>("Lamp2")};
    auto shown = [&](bool on) {
        for (auto* l : lamps)
            EXPECT_EQ(l->enabled(), on);
    };
    shown(false);
    at("Ball")->set_position({20, 0.5f, 0});
    frames(3);
    shown(false);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pet_to(20);
        EXPECT_TRUE(zone->Enter);
        shown(true);
        // Switched off by something else meanwhile: staying does not switch it back on.
        (*lamps.begin())->set_enabled(false);
        frames(5);
        EXPECT_FALSE((*lamps.begin())->enabled());
        pet_to(0);
        EXPECT_FALSE(zone->Enter);
        shown(false);
    }
}

// ---- The mouse camera ----

TEST_F(Views, TheMouseCameraTurnsItsRigZoomsNoNarrowerThanTenAndGoesBack) {
    Object* rig = made("CameraP");
    rig->set_rotation(quat_from_euler({0, 20, 0}));
    Object* eye = made("Eye", rig);
    eye->set_local_position({0, 1, -3});
    auto* cam = eye->add_component<engine::Camera>();
    cam->field_of_view = 60;
    auto* t = made("Tester")->add_component<game::test_mera_ch>();
    frames(1);
    ASSERT_EQ(t->cameraParent.get(), rig);
    EXPECT_EQ(t->defaultZoom, 60);
    const glm::vec3 start = eye->position();
    engine::Input& in = e_->input();
    struct Case {
        bool right;      // the right button held
        float dx, dy;    // pixels
        float notches;   // of the wheel
        float yaw, fov;  // afterwards
    };
    const Case cases[] = {
        {false, 40, 0, 0, 20, 60},    // moving without the button turns nothing
        {true, 30, 0, 0, 50, 60},     // 30 px = 3 units raw = 30 degrees
        {true, -10, 500, 0, 40, 60},  // the vertical movement never tilts it
        {false, 0, 0, -5, 40, 50},    // a tenth per notch, 20 degrees per unit
        {false, 0, 0, -30, 40, 10},   // no narrower than 10
        {false, 0, 0, 2, 40, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + " px, " + std::to_string(c.notches) + " notches");
        in.queue_key(engine::Key::Mouse1, c.right);
        in.queue_mouse_motion(c.dx, c.dy);
        in.queue_scroll(c.notches);
        frames(1);
        EXPECT_LT(degrees_between(rig->rotation(), quat_from_euler({0, c.yaw, 0})), 0.01f);
        EXPECT_NEAR(cam->field_of_view, c.fov, 1e-4f);
        frames(1);  // no movement in the next frame: nothing more happens
        EXPECT_LT(degrees_between(rig->rotation(), quat_from_euler({0, c.yaw, 0})), 0.01f);
    }
    // The middle button puts everything back as it was at start.
    in.queue_key(engine::Key::Mouse1, false);
    eye->set_position({5, 5, 5});
    in.queue_key(engine::Key::Mouse2, true);
    frames(1);
    EXPECT_LT(degrees_between(rig->rotation(), quat_from_euler({0, 20, 0})), 0.01f);
    EXPECT_NEAR(cam->field_of_view, 60, 1e-4f);
    EXPECT_LT(glm::distance(eye->position(), start), 1e-4f);
}

// ---- The follow camera and the camera-facing things ----

TEST_F(Views, TheFollowCameraEasesBehindAndAboveThePetAfterItMovedAndLooksAtIt) {
    Object* pet = made("Pet");
    pet->set_tag("Player");
    pet->set_position({2, 0, 3});
    pet->set_rotation(quat_from_euler({0, 90, 0}));  // facing +x
    Object* cam = made("Follow");
    auto* f = cam->add_component<game::ThirdPersonCamera2>();
    f->distanceAway = 2;
    f->distanceUp = 1.5f;
    f->smooth = 6;
    frames(1);
    const glm::vec3 target{2 - 2, 1.5f, 3};
    EXPECT_LT(glm::distance(f->targetPosition, target), 1e-5f);
    EXPECT_LT(glm::distance(cam->position(), target * float(6 * kFrame)), 1e-4f);
    pet->set_position({4, 0, 3});
    seconds(3);
    EXPECT_LT(glm::distance(cam->position(), glm::vec3(2, 1.5f, 3)), 1e-3f);
    const glm::vec3 to_pet = glm::normalize(pet->position() - cam->position());
    EXPECT_GT(glm::dot(cam->forward(), to_pet), 0.9999f);
    EXPECT_NEAR(cam->right().y, 0.0f, 1e-4f);  // the horizon stays level
}

TEST_F(Views, AFacingThingTurnsAsTheCameraDoesUntilTheCameraIsGone) {
    Object* eye = made("Eye");
    eye->add_component<engine::Camera>();
    eye->set_rotation(quat_from_euler({20, 45, 0}));
    Object* sign = made("Sign");
    auto* face = sign->add_component<game::SimpleFaceCamera>();
    face->fixedRotation = {0, 180, 0};
    frames(1);
    EXPECT_LT(degrees_between(sign->rotation(), quat_from_euler({20, 225, 0})), 0.01f);
    eye->set_rotation(quat_from_euler({0, 90, 10}));
    frames(1);
    EXPECT_LT(degrees_between(sign->rotation(), quat_from_euler({0, 270, 10})), 0.01f);
    eye->destroy();
    frames(1);
    sign->set_rotation(quat_from_euler({5, 6, 7}));
    frames(2);
    EXPECT_LT(degrees_between(sign->rotation(), quat_from_euler({5, 6, 7})), 0.01f);
}

// ---- Spinning, tumbling, rising ----

TEST_F(Views, ASpinnerTurnsAHundredDegreesASecondOfGameTime) {
    Object* o = made("Prize");
    o->set_rotation(quat_from_euler({10, 30, 0}));
    auto* r = o->add_component<game::Rotate>();
    frames(60);
    EXPECT_NEAR(r->angle.y, 30 + 100, 0.01f);
    EXPECT_LT(degrees_between(o->rotation(), quat_from_euler({10, 130, 0})), 0.01f);
    e_->time().set_time_scale(0);  // paused
    frames(30);
    EXPECT_NEAR(r->angle.y, 130, 0.01f);
}

TEST_F(Views, TheOldSetUpStepTakesTheRotationsXAndYAsDegrees) {
    Object* o = made("Shelf");
    const glm::quat q = quat_from_euler({30, 50, 10});
    o->set_rotation(q);
    o->add_component<game::rotace_z>();
    frames(1);
    EXPECT_LT(degrees_between(o->rotation(), quat_from_euler({q.x, q.y, 0})), 0.01f);
}

TEST_F(Views, ATumblerTurnsTheSameEachFrameWhateverTheFrameTime) {
    for (double dt : {1.0 / 60, 1.0 / 20}) {
        SCOPED_TRACE(dt);
        Object* o = made("Dust");
        o->set_rotation(quat_from_euler({0, 40, 0}));
        auto* t = o->add_component<game::randomRotate>();
        EXPECT_EQ(glm::vec3(t->x, t->y, t->z), glm::vec3(0.1f));
        t->x = 0;
        t->z = 0;
        t->y = 3;
        frames(10, dt);
        EXPECT_LT(degrees_between(o->rotation(), quat_from_euler({0, 70, 0})), 0.01f);
        // About its own axes: a tumble about local x on an object turned 70 about y.
        t->y = 0;
        t->x = 9;
        frames(10, dt);
        EXPECT_LT(degrees_between(o->rotation(),
                                  quat_from_euler({0, 70, 0}) * quat_from_euler({90, 0, 0})),
                  0.01f);
        o->destroy();
    }
}

TEST_F(Views, ARiserClimbsTheWorldsVerticalAndItsParentsToo) {
    Object* tilted = made("Tilted");
    tilted->set_rotation(quat_from_euler({0, 0, 90}));  // its up is the world's -x
    Object* o = made("Bubble", tilted);
    o->add_component<game::movement>();
    frames(1);
    const glm::vec3 p0 = o->position();
    frames(60);
    // 2 m/s up the world, 1 m/s up the parent.
    EXPECT_LT(glm::distance(o->position() - p0, glm::vec3(-1, 2, 0)), 1e-3f);
}

// ---- The material switch ----

TEST_F(Views, TheMaterialSwitchTakesTheNamedMaterialsByIndex) {
    load("zones");
    auto* r = comp<engine::MeshRenderer>("Box");
    auto* m = comp<game::MaterialChange>("Box");
    struct Case {
        const char* op;
        const char* material;
        float red, emission, shininess;
        const char* texture;
    };
    const Case cases[] = {
        {"start", "flat", 0.1f, 1.0f, 0.0f, ""},  // index 1: the unlit one
        {"custom", "Velvet", 0.8f, 0.0f, 0.5f, "fabric"},
        {"unlit", "flat", 0.1f, 1.0f, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        ASSERT_TRUE(m->call(c.op));
        EXPECT_EQ(r->material(), c.material);
        EXPECT_FLOAT_EQ(r->color.r, c.red);
        EXPECT_FLOAT_EQ(r->emission, c.emission);
        EXPECT_FLOAT_EQ(r->shininess, c.shininess);
        EXPECT_EQ(r->main_texture, c.texture);
        EXPECT_EQ(r->texture("_BlendTex1"), "checker");  // the overlay stays
    }
    // An entry that is not there, or a name no material has: a line, and the look stays.
    const std::size_t since = engine::Log::count();
    m->index = 2;
    m->call("start");
    m->mats = {"Satin"};
    m->call("custom");
    EXPECT_EQ(r->material(), "flat");
    EXPECT_FLOAT_EQ(r->emission, 1.0f);
    EXPECT_EQ(lines_with(since, "Box: MaterialChange: mats has no entry 2 (it has 2)"), 1);
    EXPECT_EQ(lines_with(since, "Box: MeshRenderer: no material \"Satin\""), 1);
}

// ---- Bad scene data ----

TEST_F(Views, MissingCamerasRigsAndBodiesAreToldOnceWithTheirPlaceAndTheLevelGoesOn) {
    const std::size_t since = engine::Log::count();
    load("bad_views");
    for (int round = 0; round < 3; ++round) {
        pet_to(10);
        EXPECT_FALSE(comp<engine::Rigidbody>("Storeroom/Crate")->is_kinematic());
        pet_to(0);
        EXPECT_TRUE(comp<engine::Rigidbody>("Storeroom/Crate")->is_kinematic());
    }
    EXPECT_EQ(lines_with(since, "Sign: SimpleFaceCamera: no camera to face"), 1);
    EXPECT_EQ(lines_with(since, "Tester: test_mera_ch: no object named CameraP"), 1);
    EXPECT_EQ(lines_with(since, "Tester: test_mera_ch: no camera"), 1);
    EXPECT_EQ(lines_with(since, "Storeroom/Poster: Optimal: no Rigidbody on this child"), 1);
    // The mouse still does nothing harmful with nothing to turn or zoom.
    e_->input().queue_key(engine::Key::Mouse1, true);
    e_->input().queue_key(engine::Key::Mouse2, true);
    e_->input().queue_mouse_motion(50, 0);
    e_->input().queue_scroll(3);
    frames(2);
    EXPECT_EQ(e_->scenes().active_scene(), "bad_views");
}

}  // namespace
