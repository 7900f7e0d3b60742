// MeshRenderer: draws its object as one primitive or generated shape with a material (colour,
// main texture and named extra textures). Switching it off hides the object without
// deactivating it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/render/primitives.h"
#include "engine/render/shape_library.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    // The primitive drawn, a unit shape scaled by the object: "box", "sphere", "cylinder",
    // "capsule", "cone", "plane" or "torus"; or a generated shape's description in metres
    // ("rounded_box 1 0.5 0.8 radius=0.08", see shape_description.h). A scene naming a broken
    // description is refused; any other unknown name draws nothing (logged once).
    std::string mesh = "box";
    // Where the shape sits in its object: moved (metres), turned, then scaled, before the
    // object's own transform applies. Lets one object carry an off-centre part.
    glm::vec3 mesh_offset{0.0f};
    glm::vec3 mesh_scale{1.0f};
    glm::quat mesh_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Color color;               // multiplies the texture
    std::string main_texture;  // a texture name of the texture library; "" plain colour
    // How often the textures repeat across the shape's UVs (a floor of tiles: 10 × 10).
    float tiling_u = 1.0f;
    float tiling_v = 1.0f;
    bool cast_shadows = true;
    // A soft highlight where the sun glances off (0 matte cloth and wood, 1 glazed china or
    // plastic toys) and the share of its colour that glows whatever the light (0 lit as usual,
    // 1 a lamp, a lit window or a screen drawn at its own colour).
    float shininess = 0.0f;
    float emission = 0.0f;
    // Static geometry may be batched with its neighbours: it must not move after start.
    bool is_static = false;
    // Parts of one figure (a pet's head, legs, tail) share the textures of the figure's main
    // renderer, so a coat set there dresses them all. Unset: this renderer's own.
    ObjectRef material_from;

    // Named material textures besides the main one ("_BlendTex1", "_BlendTex2"); "" clears.
    void set_texture(std::string_view slot, std::string texture);
    // "" when the slot holds nothing.
    const std::string& texture(std::string_view slot) const;
    const std::vector<std::pair<std::string, std::string>>& textures() const { return textures_; }

    // Takes on the look of the scene's material of that name (engine/render/material.h);
    // false, with a line naming this object, when there is none, and the look stays.
    bool set_material(std::string_view name);
    // The material last taken on; "" while the renderer shows its own fields.
    const std::string& material() const { return material_; }

    // The renderer whose textures this one draws with: material_from's, else this one.
    const MeshRenderer& material_owner() const;

    static bool is_known_mesh(std::string_view name);
    // The primitive drawn; nothing for a generated shape or an unknown mesh name.
    std::optional<Primitive> primitive() const { return primitive_from_name(mesh); }
    // The shape drawn, primitive or generated; nothing for an unknown name or a broken
    // description.
    std::optional<ShapeId> shape() const;
    // Shape to world: the object's transform after the mesh offset, rotation and scale.
    glm::mat4 mesh_to_world() const;

    void awake() override;
    void on_destroy() override;

    static void bind(ClassBinder<MeshRenderer>& b);

  private:
    std::string get_mesh() const { return mesh; }
    bool set_mesh(std::string text, std::string& error);
    bool check_fields(std::string& field, std::string& error) const;

    // The overlay slots as scene fields ("blend_texture1", "blend_texture2").
    std::string blend1() const { return texture("_BlendTex1"); }
    std::string blend2() const { return texture("_BlendTex2"); }
    void set_blend1(std::string t) { set_texture("_BlendTex1", std::move(t)); }
    void set_blend2(std::string t) { set_texture("_BlendTex2", std::move(t)); }

    std::string get_material() const { return material_; }
    bool set_material_op(std::string name) { return set_material(name); }

    std::vector<std::pair<std::string, std::string>> textures_;
    std::string material_;
    // What `mesh` was last looked up as: renderers are asked every frame.
    mutable std::string resolved_text_;
    mutable std::optional<ShapeId> resolved_;
    mutable bool resolved_any_ = false;
};

}  // namespace engine
