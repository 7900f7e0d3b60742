// Skipping what walls hide, in the first house seen from placed cameras: what is in view is
// never skipped, rooms behind closed walls are, and switched-off walls hide nothing. No GL:
// the picture itself is checked in render_gl_test.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/frame_setup.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/occlusion_culler.h"
#include "engine/render/primitives.h"
#include "engine/render/shape_library.h"
#include "engine/scene/scene_manager.h"
#include "game/register_types.h"
#include "test_options.h"

namespace {

using engine::MeshRenderer;
using engine::Object;

struct Placement {
    const char* what;
    glm::vec3 eye, target;
    std::vector<const char*> drawn;   // objects with some part on the screen
    std::vector<const char*> hidden;  // objects wholly behind walls, yet in the frustum
};

class RenderOcclusion : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::register_engine_types();
        game::register_types();
        e_ = std::make_unique<engine::Engine>(testkit::engine_options());
        std::string error;
        ASSERT_TRUE(e_->scenes().load("dum1", &error)) << error;
        for (MeshRenderer* r : e_->render_registry().renderers())
            if (r->is_static) statics_.push_back(r);
        culler_.set_occluders(statics_);
        Object* cam = e_->world().create_object("TestCamera");
        cam->add_component<engine::Camera>()->depth = 1000;
        camera_ = cam;
    }

    // The frame's view from `eye` towards `target`, and the culler drawn for it.
    engine::ViewSetup look(glm::vec3 eye, glm::vec3 target) {
        camera_->set_position(eye);
        camera_->set_rotation(engine::look_rotation(glm::normalize(target - eye)));
        const engine::FrameSetup f = engine::make_frame_setup(e_->render_registry(), 1280, 720);
        culler_.begin_frame(f.view.view_projection, f.view.eye, f.view.near_clip);
        return f.view;
    }

    // Every shape of an object and its children, in the world: (centre, radius).
    std::vector<engine::Sphere> shapes(const char* path) {
        std::vector<engine::Sphere> out;
        Object* o = testkit::object_at(e_->world(), path);
        if (!o) return out;
        std::vector<Object*> todo{o};
        while (!todo.empty()) {
            Object* x = todo.back();
            todo.pop_back();
            for (Object* c : x->children())
                todo.push_back(c);
            // Generated shapes as well as primitives: the renderer culls both by these spheres.
            for (MeshRenderer* r : x->get_components<MeshRenderer>()) {
                const auto shape = r->shape();
                if (!shape || !r->active_and_enabled()) continue;
                const engine::WorldSphere w =
                    engine::ShapeLibrary::global().world_sphere(*shape, r->mesh_to_world());
                out.push_back({w.centre, w.radius});
            }
        }
        return out;
    }
    int hidden_count(const char* path) {
        int n = 0;
        for (const engine::Sphere& s : shapes(path))
            n += culler_.sphere_hidden(s.centre, s.radius);
        return n;
    }

    std::unique_ptr<engine::Engine> e_;
    std::vector<MeshRenderer*> statics_;
    engine::OcclusionCuller culler_;
    Object* camera_ = nullptr;
};

// Looking through doorways: furniture seen through them stays, the rooms beside them do not.
const Placement kPlacements[] = {
    {"from the front door through the kitchen door",
     {4, 1.6f, -5},
     {4, 1.2f, 3},
     {"Kitchen/KitchenCounter", "Hall/carpet_hall", "Walls/Wall_Middle_1"},
     {"LivingRoom/armchair_living_2", "LivingRoom/Bookshelf", "Kitchen/Vase_3",
      "Mice/GIANT_mouse_1"}},
    {"from the kitchen through the living room door",
     {6.5f, 1.6f, 1},
     {-6, 1.0f, 4},
     {"LivingRoom/Sofa", "LivingRoom/carpet_living", "LivingRoom/CoffeeTable"},
     {"LivingRoom/Sideboard", "LivingRoom/TV", "Bedroom/Wardrobe", "Bedroom/BedsideLamp"}},
    {"from the bedroom through the living room door",
     {-4, 1.6f, -5.3f},
     {-3.6f, 1.0f, 3},
     {"LivingRoom/CoffeeTable", "LivingRoom/Sofa", "Bedroom/carpet_bedroom"},
     {"Kitchen/Cupboards", "Kitchen/Fridge", "LivingRoom/Vase_1", "LivingRoom/armchair_living_1"}},
    {"from the hall across the bedroom",
     {7, 1.6f, -1},
     {-6, 1.0f, -4},
     {"Bedroom/Bed", "Bedroom/carpet_bedroom", "Walls/Wall_Centre_0"},
     {"LivingRoom/armchair_living_1", "Lamps/Lamp_Living", "Windows/Window0"}},
};

TEST_F(RenderOcclusion, WhatIsInViewIsKeptAndRoomsBehindWallsAreSkipped) {
    ASSERT_GT(culler_.occluder_faces(), 40);
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.what);
        const engine::Frustum frustum(look(p.eye, p.target).view_projection);
        EXPECT_GT(culler_.faces_drawn(), 0);
        for (const char* path : p.drawn) {
            int kept = 0;
            for (const engine::Sphere& s : shapes(path))
                kept += frustum.sphere_visible(s.centre, s.radius) &&
                        !culler_.sphere_hidden(s.centre, s.radius);
            EXPECT_GT(kept, 0) << path << " is in view";
        }
        for (const char* path : p.hidden) {
            const auto all = shapes(path);
            ASSERT_FALSE(all.empty()) << path;
            int in_frustum = 0;
            for (const engine::Sphere& s : all)
                in_frustum += frustum.sphere_visible(s.centre, s.radius);
            EXPECT_GT(in_frustum, 0) << path << " must be a case for the walls, not the frustum";
            EXPECT_EQ(hidden_count(path), int(all.size())) << path << " lies behind walls";
        }
    }
}

TEST_F(RenderOcclusion, OnlySwitchedOnBigBoxFacesHide) {
    const Placement& p = kPlacements[0];
    // Without the walls the living room lies open to the eye.
    testkit::object_at(e_->world(), "Walls")->set_active(false);
    look(p.eye, p.target);
    for (const char* path : p.hidden)
        EXPECT_EQ(hidden_count(path), 0) << path;

    // Switched on again they hide it; a culler never drawn, or cleared, hides nothing.
    testkit::object_at(e_->world(), "Walls")->set_active(true);
    look(p.eye, p.target);
    EXPECT_GT(hidden_count(p.hidden[0]), 0);
    culler_.clear();
    EXPECT_EQ(hidden_count(p.hidden[0]), 0);
    engine::OcclusionCuller fresh;
    EXPECT_FALSE(fresh.box_hidden({-1, -1, -1}, {1, 1, 1}));
}

TEST_F(RenderOcclusion, WhatReachesPastTheNearPlaneOrTheScreenIsKept) {
    // Standing in the hall with the middle wall half a metre ahead: it fills the view.
    look({1, 1.6f, -0.6f}, {1, 1.6f, 5});
    const engine::Sphere cases[] = {
        {{1, 1.6f, -0.5f}, 0.3f},  // round the eye
        {{-30, 1.6f, 3}, 0.2f},    // off the screen's side
        {{1, 1.6f, -3}, 0.2f},     // behind the eye
    };
    for (const engine::Sphere& s : cases)
        EXPECT_FALSE(culler_.sphere_hidden(s.centre, s.radius)) << s.centre.x << " " << s.centre.z;
    // Behind the wall: hidden.
    EXPECT_TRUE(culler_.sphere_hidden({1, 1.0f, 3}, 0.2f));
}

}  // namespace
