// The scene's look without GL: the rim, fill, grade and material fields come through a scene
// file as written, values outside their ranges are refused where they stand, values set from
// code past that check are held to their ranges in the frame's setup, and the grade's single
// affine map is the tint, saturation and contrast it stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/color_grade.h"
#include "engine/render/environment.h"
#include "engine/render/frame_setup.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"

namespace {

std::unique_ptr<engine::Engine> render_engine() {
    engine::EngineOptions o;
    o.memory_profile = true;
    o.data_dir = BH_FIXTURE_DIR "/render";
    return std::make_unique<engine::Engine>(o);
}

template <class C>
C* component(engine::Engine& e, const char* name) {
    engine::Object* o = e.world().find(name);
    return o ? o->get_component<C>() : nullptr;
}

TEST(RenderLook, TheLooksFieldsComeThroughAScene) {
    auto e = render_engine();
    std::string error;
    ASSERT_TRUE(e->scenes().load("look", &error)) << error;
    const auto* env = component<engine::Environment>(*e, "Look");
    ASSERT_NE(env, nullptr);
    // Each but the vignette differs from its default, so a field the loader dropped would show
    // (the vignette is read: its refusal below says so).
    EXPECT_EQ(env->rim_color, (engine::Color{1, 0.9f, 0.8f, 1}));
    EXPECT_FLOAT_EQ(env->rim_strength, 0.8f);
    EXPECT_EQ(env->fill_direction, glm::vec3(0, 0, 1));
    EXPECT_EQ(env->fill_color, (engine::Color{0.8f, 0.9f, 1, 1}));
    EXPECT_FLOAT_EQ(env->warmth, 0.0f);
    EXPECT_FLOAT_EQ(env->saturation, 1.0f);
    EXPECT_FLOAT_EQ(env->contrast, 1.0f);
    EXPECT_FLOAT_EQ(env->vignette, 0.0f);
    const auto* bead = component<engine::MeshRenderer>(*e, "Bead");
    ASSERT_NE(bead, nullptr);
    EXPECT_FLOAT_EQ(bead->shininess, 0.25f);
    EXPECT_FLOAT_EQ(bead->emission, 0.0f);

    const engine::FrameSetup f = engine::make_frame_setup(e->render_registry(), 640, 360);
    EXPECT_NEAR(glm::length(f.look.rim - glm::vec3(0.8f, 0.72f, 0.64f)), 0.0f, 1e-5f);
    EXPECT_EQ(f.look.fill, glm::vec3(0.0f));  // intensity 0
    EXPECT_EQ(f.look.to_fill, glm::vec3(0, 0, -1));
    EXPECT_EQ(f.look.vignette, 0.0f);
    EXPECT_NEAR(glm::length(f.look.grade.apply({0.2f, 0.5f, 0.9f}) - glm::vec3(0.2f, 0.5f, 0.9f)),
                0.0f, 1e-6f);
}

TEST(RenderLook, OutOfRangeValuesAreRefusedWhereTheyStand) {
    const struct {
        const char* scene;
        const char* where;
        const char* why;
    } cases[] = {
        {"bad_look_rim", "(Environment) / fields.rim_strength", "runs from 0 to 2, not 3"},
        {"bad_look_vignette", "(Environment) / fields.vignette", "runs from 0 to 1, not -0.5"},
        {"bad_look_shininess", "(MeshRenderer) / fields.shininess", "runs from 0 to 1, not 1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        auto e = render_engine();
        ASSERT_TRUE(e->scenes().load("look"));
        std::string error;
        EXPECT_FALSE(e->scenes().load(c.scene, &error));
        EXPECT_NE(error.find(std::string(c.scene) + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(e->scenes().active_scene(), "look");  // the shown scene stays
    }
}

TEST(RenderLook, ValuesSetFromCodeAreHeldToTheirRanges) {
    auto e = render_engine();
    auto* env = e->world().create_object("Look")->add_component<engine::Environment>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    env->rim_strength = nan;
    env->fill_intensity = 50;
    env->fill_direction = {0, 0, 0};  // no direction: no fill
    env->vignette = nan;
    env->warmth = nan;
    env->saturation = nan;
    env->contrast = 9;
    engine::FrameSetup f = engine::make_frame_setup(e->render_registry(), 640, 360);
    EXPECT_EQ(f.look.rim, glm::vec3(0.0f));
    EXPECT_EQ(f.look.fill, glm::vec3(0.0f));
    EXPECT_EQ(f.look.vignette, 0.0f);
    const glm::vec3 grey = f.look.grade.apply(glm::vec3(0.25f));  // contrast held at 1.5
    EXPECT_NEAR(grey.x, 0.125f, 1e-5f);
    EXPECT_NEAR(grey.z, 0.125f, 1e-5f);
    env->fill_direction = {0, -2, 0};
    f = engine::make_frame_setup(e->render_registry(), 640, 360);
    EXPECT_EQ(f.look.fill, glm::vec3(0.8f, 0.88f, 1.0f) * 2.0f);
    EXPECT_EQ(f.look.to_fill, glm::vec3(0, 1, 0));
}

TEST(RenderLook, TheGradeIsItsTintSaturationAndContrast) {
    const glm::vec3 c(0.8f, 0.4f, 0.1f);
    const float luma = 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
    const struct {
        float warmth, saturation, contrast;
        glm::vec3 expected;
    } cases[] = {
        {0, 1, 1, c},
        {0, 0, 1, glm::vec3(luma)},                      // grey
        {0, 2, 1, 2.0f * c - glm::vec3(luma)},           // pushed away from grey
        {0, 1, 1.5f, (c - 0.5f) * 1.5f + 0.5f},          // stretched about mid grey
        {1, 1, 1, c * glm::vec3(1.10f, 1.02f, 0.86f)},   // warm: red up, blue down
        {-1, 1, 1, c * glm::vec3(0.90f, 0.98f, 1.14f)},  // cool
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.warmth << " " << k.saturation << " " << k.contrast);
        const glm::vec3 got = engine::ColorGrade::make(k.warmth, k.saturation, k.contrast).apply(c);
        EXPECT_NEAR(glm::length(got - k.expected), 0.0f, 1e-5f);
    }
}

}  // namespace
