// Named materials: a renderer takes on the look of the scene's material it is given by name
// (the first of a name, the object's name unless the material names itself), an unlit one
// glows at its colour, and a name no material has changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "test_options.h"

namespace {
using engine::Material;
using engine::MeshRenderer;

class Materials : public ::testing::Test {
  protected:
    Material* material(const std::string& object, const std::string& name, float red) {
        auto* m = e_.world().create_object(object)->add_component<Material>();
        m->material_name = name;
        m->color = {red, 0.5f, 0.5f, 1.0f};
        m->main_texture = "wood";
        m->tiling_u = 3;
        m->shininess = 0.6f;
        m->emission = 0.2f;
        return m;
    }
    engine::Engine e_{testkit::engine_options(std::string(BH_FIXTURE_DIR) + "/scenes")};
};

TEST_F(Materials, ARendererTakesOnTheNamedMaterialsLook) {
    material("Oak", "", 0.1f);
    Material* glow = material("Sign", "neon", 0.2f);
    glow->unlit = true;
    material("Oak2", "Oak", 0.3f);  // a second "Oak": the first one wins
    auto* r = e_.world().create_object("Box")->add_component<MeshRenderer>();
    r->set_texture("_BlendTex1", "checker");
    struct Case {
        const char* name;
        float red, shininess, emission;
    };
    const Case cases[] = {
        {"Oak", 0.1f, 0.6f, 0.2f},
        {"neon", 0.2f, 0.0f, 1.0f},  // unlit: drawn at its colour, no highlight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(r->set_material(c.name));
        EXPECT_EQ(r->material(), c.name);
        EXPECT_FLOAT_EQ(r->color.r, c.red);
        EXPECT_EQ(r->main_texture, "wood");
        EXPECT_FLOAT_EQ(r->tiling_u, 3);
        EXPECT_FLOAT_EQ(r->shininess, c.shininess);
        EXPECT_FLOAT_EQ(r->emission, c.emission);
        EXPECT_EQ(r->texture("_BlendTex1"), "checker");
    }
    // "Sign" is the object, not the material's name; a destroyed material is gone.
    const std::size_t since = engine::Log::count();
    EXPECT_FALSE(r->set_material("Sign"));
    glow->object().destroy();
    e_.frame(0.02);
    EXPECT_FALSE(r->set_material("neon"));
    EXPECT_EQ(r->material(), "neon");
    EXPECT_FLOAT_EQ(r->emission, 1.0f);
    int told = 0;
    for (const std::string& line : engine::Log::since(since))
        told += line.find("Box: MeshRenderer: no material") != std::string::npos;
    EXPECT_EQ(told, 2);
    // By name from a scene, a button or the runner.
    ASSERT_TRUE(r->call("set_material", std::string("Oak")));
    EXPECT_FLOAT_EQ(r->color.r, 0.1f);
}

}  // namespace
