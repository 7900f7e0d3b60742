// What the renderer decides without GL: which camera, light and environment a frame uses and
// the defaults without them, projecting points to the screen, levels of detail, static
// batching, the quality knobs and the steering keys.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/key_axes.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/frame_setup.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_scene.h"

namespace {
using engine::Camera;
using engine::MeshRenderer;
using engine::Object;

class RenderScene : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::EngineOptions o;
        o.memory_profile = true;
        o.data_dir = BH_FIXTURE_DIR "/scenes";
        e_ = std::make_unique<engine::Engine>(o);
    }
    Camera* camera(const char* name, float depth, glm::vec3 at = {0, 0, 0}) {
        Object* o = e_->world().create_object(name);
        o->set_position(at);
        auto* c = o->add_component<Camera>();
        c->depth = depth;
        return c;
    }
    MeshRenderer* shape(const char* mesh, glm::vec3 at, bool is_static = false) {
        Object* o = e_->world().create_object(mesh);
        o->set_position(at);
        auto* r = o->add_component<MeshRenderer>();
        r->mesh = mesh;
        r->is_static = is_static;
        return r;
    }
    engine::RenderRegistry& reg() { return e_->render_registry(); }
    std::unique_ptr<engine::Engine> e_;
};

TEST_F(RenderScene, TheShownCameraIsTheDeepestSwitchedOnOne) {
    EXPECT_EQ(Camera::shown(reg()), nullptr);
    Camera* a = camera("A", 0);
    Camera* b = camera("B", 2);
    Camera* c = camera("C", 2);  // ties go to the one made first
    EXPECT_EQ(Camera::shown(reg()), b);
    b->object().set_active(false);  // switching cameras = switching their objects
    EXPECT_EQ(Camera::shown(reg()), c);
    c->set_enabled(false);
    EXPECT_EQ(Camera::shown(reg()), a);
    b->object().set_active(true);
    EXPECT_EQ(Camera::shown(reg()), b);
    b->object().destroy();
    e_->frame(1.0 / 60);
    EXPECT_EQ(Camera::shown(reg()), a);
    EXPECT_EQ(reg().cameras().size(), 2u);
}

TEST_F(RenderScene, WorldToScreenKeepsRightOnTheRightAndUpOnTop) {
    Camera* cam = camera("Cam", 0, {0, 1, -10});  // looking along +Z
    cam->field_of_view = 60;
    const int w = 1280, h = 720;
    const glm::vec3 ahead = cam->world_to_screen({0, 1, 0}, w, h);
    EXPECT_NEAR(ahead.x, 640, 0.01);
    EXPECT_NEAR(ahead.y, 360, 0.01);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    EXPECT_GT(cam->world_to_screen({2, 1, 0}, w, h).x, 640);  // +X is right
    EXPECT_LT(cam->world_to_screen({0, 3, 0}, w, h).y, 360);  // +Y is up, rows count down
    // At the top edge of the view: half the field of view above the axis.
    const float top = 10 * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(cam->world_to_screen({0, 1 + top, 0}, w, h).y, 0, 0.05);
    EXPECT_LT(cam->world_to_screen({0, 1, -20}, w, h).z, 0);  // behind
    // Without a size the engine's screen is used.
    e_->screen().resized(640, 480, false);
    EXPECT_NEAR(cam->world_to_screen({0, 1, 0}).x, 320, 0.01);
    // A turned camera: yawed 90 degrees it looks along +X.
    cam->object().set_position({0, 0, 0});
    cam->object().set_euler_angles({0, 90, 0});
    EXPECT_NEAR(cam->world_to_screen({5, 0, 0}, w, h).z, 5, 1e-4);
    EXPECT_GT(cam->world_to_screen({5, 0, -1}, w, h).x, 640);  // its right is -Z now
}

TEST_F(RenderScene, WithoutCameraOrLightTheDefaultsFrameTheWholeScene) {
    shape("box", {0, 0, 0});
    shape("sphere", {30, 2, 10}, true);
    MeshRenderer* off = shape("box", {500, 0, 0});
    off->set_enabled(false);  // switched off: not framed
    const engine::FrameSetup f = engine::make_frame_setup(reg(), 1280, 720);
    EXPECT_TRUE(f.view.fallback);
    EXPECT_TRUE(f.sun.fallback);
    EXPECT_TRUE(f.sun.shadows);
    EXPECT_LT(f.sun.direction.y, 0.0f);  // the sun shines down
    const engine::Frustum frustum(f.view.view_projection);
    EXPECT_TRUE(frustum.sphere_visible({0, 0, 0}, 0.0f));
    EXPECT_TRUE(frustum.sphere_visible({30, 2, 10}, 0.0f));
    EXPECT_FALSE(frustum.sphere_visible({500, 0, 0}, 0.0f));
    // Fog fades into the sky the camera clears to, unless the scene says otherwise.
    EXPECT_EQ(f.ambient.fog_color, glm::vec3(f.view.clear.r, f.view.clear.g, f.view.clear.b));
    Camera* cam = camera("Cam", 0);
    cam->clear_color = {0.1f, 0.2f, 0.3f, 1};
    Object* env = e_->world().create_object("Env");
    auto* en = env->add_component<engine::Environment>();
    en->fog_start = 5;
    en->fog_end = 1;  // nonsense ends are kept past the start
    engine::FrameSetup g = engine::make_frame_setup(reg(), 1280, 720);
    EXPECT_FALSE(g.view.fallback);
    EXPECT_NEAR(g.ambient.fog_color.z, 0.3f, 1e-6);
    EXPECT_GT(g.ambient.fog_end, g.ambient.fog_start);
    en->fog_color = {1, 0, 0, 1};
    g = engine::make_frame_setup(reg(), 1280, 720);
    EXPECT_EQ(g.ambient.fog_color, glm::vec3(1, 0, 0));
}

TEST_F(RenderScene, TheFirstSwitchedOnLightIsTheSun) {
    Object* a = e_->world().create_object("A");
    auto* la = a->add_component<engine::Light>();
    a->set_euler_angles({90, 0, 0});  // pitched straight down
    Object* b = e_->world().create_object("B");
    auto* lb = b->add_component<engine::Light>();
    lb->intensity = 2;
    EXPECT_EQ(engine::Light::shown(reg()), la);
    engine::FrameSetup f = engine::make_frame_setup(reg(), 1280, 720);
    EXPECT_NEAR(f.sun.direction.y, -1.0f, 1e-5);
    la->set_enabled(false);
    f = engine::make_frame_setup(reg(), 1280, 720);
    EXPECT_NEAR(f.sun.color.x, 2 * lb->color.r, 1e-5);
}

TEST(RenderLod, DetailFallsWithDistanceAndTheBiasKeepsItLonger) {
    int last = 0;
    for (float d = 1; d < 400; d *= 1.5f) {
        const int lod = engine::choose_lod(0.5f, d, 60, 1.0f);
        EXPECT_GE(lod, last);
        last = lod;
    }
    EXPECT_EQ(engine::choose_lod(0.5f, 1, 60, 1.0f), 0);
    EXPECT_EQ(last, engine::kLodCount - 1);
    for (float d : {3.0f, 8.0f, 20.0f, 50.0f})
        EXPECT_EQ(engine::choose_lod(0.5f, 2 * d, 60, 2.0f), engine::choose_lod(0.5f, d, 60, 1.0f))
            << d;
}

TEST(RenderLod, TheShadowSliceHoldsTheViewUpToTheDistance) {
    engine::ViewSetup v;
    v.eye = {1, 2, 3};
    v.forward = glm::normalize(glm::vec3(0.3f, -0.2f, 1));
    v.fov_y = 60;
    const float aspect = 16.0f / 9.0f, d = 30;
    const engine::Sphere s = engine::view_slice_bounds(v, aspect, d);
    const glm::vec3 r = glm::normalize(glm::cross(glm::vec3(0, 1, 0), v.forward));
    const glm::vec3 u = glm::cross(v.forward, r);
    const float ty = std::tan(glm::radians(30.0f)), tx = ty * aspect;
    EXPECT_LE(glm::length(v.eye - s.centre), s.radius + 1e-3f);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const glm::vec3 far = v.eye + d * (v.forward + sx * tx * r + sy * ty * u);
            EXPECT_LE(glm::length(far - s.centre), s.radius + 1e-3f);
        }
}

TEST_F(RenderScene, StaticRenderersMergePerMaterialWithColoursInTheVertices) {
    MeshRenderer* red = shape("box", {1, 0, 0}, true);
    red->color = {1, 0, 0, 1};
    MeshRenderer* blue = shape("box", {2, 0, 0}, true);
    blue->color = {0, 0, 1, 1};
    blue->cast_shadows = false;
    MeshRenderer* wood = shape("sphere", {3, 0, 0}, true);
    wood->main_texture = "wood";
    wood->tiling_u = 3;  // baked into the batch's UVs
    MeshRenderer* off = shape("box", {4, 0, 0}, true);
    off->set_enabled(false);  // batched all the same: switched on and off when drawing
    MeshRenderer* far = shape("box", {100, 0, 0}, true);    // another cell
    MeshRenderer* none = shape("teapot", {5, 0, 0}, true);  // unknown: never batched
    MeshRenderer* floor = shape("plane", {0, 0, 0}, true);  // wider than a cell: the backdrop
    floor->object().set_local_scale({40, 1, 40});
    // is_static is set after the renderer woke, as game code does: it still counts.
    MeshRenderer* late = shape("box", {6, 0, 0});
    late->is_static = true;
    ASSERT_EQ(reg().renderers().size(), 8u);

    const engine::StaticScene s = engine::build_static_scene(reg().renderers());
    // Near untextured, near wood, far untextured, and the floor on its own.
    ASSERT_EQ(s.batches.size(), 4u);
    std::size_t members = 0;
    for (const engine::StaticBatch& b : s.batches) {
        members += b.members.size();
        for (const engine::BatchMember& m : b.members) {
            EXPECT_NE(m.renderer, none);
            for (int lod = 0; lod < engine::kLodCount; ++lod) {
                EXPECT_GE(m.first[lod], b.lod_first[lod]);
                EXPECT_LE(m.first[lod] + m.count[lod], b.lod_first[lod] + b.lod_count[lod]);
            }
            // The member's own triangles are in world space round its object, in its colour.
            const engine::BatchVertex& v = b.vertices[b.indices[m.first[0]]];
            EXPECT_LE(glm::length(v.position - m.renderer->object().position()), m.radius + 1e-4f);
            EXPECT_NEAR(glm::length(m.centre - m.renderer->object().position()), 0, 1e-5);
            EXPECT_EQ(v.color[0], uint8_t(m.renderer->color.r * 255 + 0.5f));
            EXPECT_EQ(v.color[2], uint8_t(m.renderer->color.b * 255 + 0.5f));
        }
        EXPECT_EQ(b.backdrop, b.members.front().renderer == floor);
        if (b.material.main == "wood") {
            EXPECT_EQ(b.members.size(), 1u);
            float widest = 0;
            for (const engine::BatchVertex& v : b.vertices)
                widest = std::max(widest, v.uv.x);
            EXPECT_FLOAT_EQ(widest, 3.0f);
        }
    }
    EXPECT_EQ(members, 7u);
    std::size_t casters = 0;
    for (const engine::ShadowBatch& sb : s.shadows)
        for (const auto& m : sb.members) {
            EXPECT_NE(m.renderer, blue);
            ++casters;
        }
    EXPECT_EQ(casters, 6u);
    (void)off, (void)far;

    // Edits of a baked renderer that need a rebuild are noticed; moving it is not one.
    const engine::StaticBatch& first = s.batches.front();
    const engine::BatchMember& m = first.members.front();
    EXPECT_FALSE(engine::member_stale(m, first.material));
    m.renderer->object().translate({0, 1, 0});
    EXPECT_FALSE(engine::member_stale(m, first.material));
    m.renderer->cast_shadows = !m.renderer->cast_shadows;
    EXPECT_TRUE(engine::member_stale(m, first.material));
    m.renderer->cast_shadows = !m.renderer->cast_shadows;
    m.renderer->color = {0, 1, 0, 1};
    EXPECT_TRUE(engine::member_stale(m, first.material));
    // A destroyed renderer leaves the registry.
    far->object().destroy();
    e_->frame(1.0 / 60);
    EXPECT_EQ(reg().renderers().size(), 7u);
}

TEST_F(RenderScene, FloorsAndWallsBatchWithTheirOwnRoom) {
    // Two rooms 24 m apart, the far one made first; each has a floor and a wall wider than a
    // cell and a chair. Batches of one room must not reach into the other, so the near room's
    // floor and walls can be drawn (and culled) before the far room's.
    struct Room {
        float z;
        MeshRenderer *floor, *wall, *chair;
    };
    std::vector<Room> rooms;
    for (float z : {30.0f, 6.0f}) {
        Room r{z, shape("box", {0, -0.05f, z}, true), shape("box", {0, 1.3f, z + 4}, true),
               shape("box", {1, 0.4f, z}, true)};
        r.floor->object().set_local_scale({8, 0.1f, 8});
        r.wall->object().set_local_scale({8, 2.6f, 0.2f});
        r.wall->color = {0.9f, 0.8f, 0.7f, 1};
        rooms.push_back(r);
    }
    const engine::StaticScene s = engine::build_static_scene(reg().renderers());
    for (const Room& room : rooms) {
        SCOPED_TRACE(room.z);
        for (MeshRenderer* r : {room.floor, room.wall, room.chair}) {
            const engine::StaticBatch* home = nullptr;
            for (const engine::StaticBatch& b : s.batches)
                for (const engine::BatchMember& m : b.members)
                    if (m.renderer == r) home = &b;
            ASSERT_NE(home, nullptr);
            EXPECT_EQ(home->backdrop, r != room.chair);
            // Everything in the batch belongs to this room.
            EXPECT_GT(home->lo.z, room.z - 6);
            EXPECT_LT(home->hi.z, room.z + 6);
        }
    }
    for (const engine::ShadowBatch& sb : s.shadows)
        EXPECT_LT(sb.hi.z - sb.lo.z, 12.0f);
}

TEST_F(RenderScene, MeshOffsetScaleAndTurnPlaceTheShapeInItsObject) {
    MeshRenderer* r = shape("box", {10, 0, 0});
    r->object().set_euler_angles({0, 90, 0});
    r->mesh_offset = {0, 0, 1};  // one metre along the object's forward, which is world +X
    r->mesh_scale = {2, 1, 1};
    const glm::mat4 m = r->mesh_to_world();
    EXPECT_NEAR(glm::length(glm::vec3(m[3]) - glm::vec3(11, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::length(glm::vec3(m[0])), 2, 1e-5);
    // Parts of one figure draw with the main part's textures.
    MeshRenderer* body = shape("sphere", {0, 0, 0});
    body->main_texture = "pet_coat_3";
    body->set_texture("_BlendTex1", "pet2_clothes_1");
    r->material_from = &body->object();
    const engine::MaterialKey k = engine::material_of(*r);
    EXPECT_EQ(k.main, "pet_coat_3");
    EXPECT_EQ(k.blend1, "pet2_clothes_1");
    EXPECT_TRUE(k.blended());
}

TEST(RenderQuality, LevelsSetShadowsAndDetailAndTheKnobsStayInRange) {
    engine::QualitySettings q;
    q.set_level(0);
    EXPECT_EQ(q.shadow_distance(), 0.0f);
    int last_map = 0;
    float last_distance = -1, last_scale = 0;
    for (int level = 1; level <= 5; ++level) {
        q.set_render_scale(0.3f);  // a level sets it back
        q.set_level(level);
        EXPECT_GE(q.shadow_resolution(), last_map);
        EXPECT_GT(q.shadow_distance(), last_distance);
        EXPECT_GE(q.render_scale(), last_scale);
        last_map = q.shadow_resolution();
        last_distance = q.shadow_distance();
        last_scale = q.render_scale();
    }
    // The best levels draw the 3D picture at the screen's full resolution.
    EXPECT_EQ(q.render_scale(), 1.0f);
    q.set_level(4);
    EXPECT_EQ(q.render_scale(), 1.0f);
    q.set_render_scale(0.0f);
    EXPECT_EQ(q.render_scale(), 0.25f);
    q.set_render_scale(3.0f);
    EXPECT_EQ(q.render_scale(), 1.0f);
    q.set_level(5);
    EXPECT_TRUE(q.soft_shadows());
    q.set_level(9);
    EXPECT_EQ(q.level(), 5);
    q.set_texture_limit(7);
    EXPECT_EQ(q.texture_limit(), 3);
    q.set_shadow_distance(-4);
    EXPECT_EQ(q.shadow_distance(), 0.0f);
}

TEST(RenderInput, ArrowsAndWasdSteerTheTwoAxes) {
    struct Step {
        engine::Key key;
        bool down;
        float vertical, horizontal;
    };
    using engine::Key;
    const Step steps[] = {
        {Key::W, true, 1, 0},      {Key::Up, true, 1, 0},     {Key::W, false, 1, 0},
        {Key::Down, true, 0, 0},   {Key::Up, false, -1, 0},   {Key::A, true, -1, -1},
        {Key::Right, true, -1, 0}, {Key::A, false, -1, 1},    {Key::Space, true, -1, 1},
        {Key::Down, false, 0, 1},  {Key::Right, false, 0, 0},
    };
    engine::Input input;
    engine::KeyAxes axes;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(engine::key_name(s.key)) + (s.down ? " down" : " up"));
        axes.key(input, s.key, s.down);
        input.begin_frame();
        EXPECT_EQ(input.get_axis("Vertical"), s.vertical);
        EXPECT_EQ(input.get_axis("Horizontal"), s.horizontal);
    }
    // The keys leave an axis alone that something else (the on-screen stick) has set.
    input.set_axis("Vertical", 0.4f);
    axes.key(input, Key::D, true);
    input.begin_frame();
    EXPECT_FLOAT_EQ(input.get_axis("Vertical"), 0.4f);
    EXPECT_EQ(input.get_axis("Horizontal"), 1);
}

}  // namespace
