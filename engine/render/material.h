// Material: a named look a renderer can be switched to while the game runs (colour, main
// texture and its tiling, shine, glow). Scenes define materials on objects of their own; an
// unlit one is drawn at its own colour whatever the light.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/value.h"

namespace engine {

class MeshRenderer;
class RenderRegistry;

class Material : public Component {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    std::string material_name;  // what renderers ask for; "" the object's name
    Color color;
    std::string main_texture;  // a texture library name; "" plain colour
    float tiling_u = 1.0f;
    float tiling_v = 1.0f;
    float shininess = 0.0f;  // 0 to 1, as on MeshRenderer
    float emission = 0.0f;   // 0 to 1
    // Light and shade left out: drawn at its colour (emission 1, no highlight).
    bool unlit = false;

    const std::string& name() const;
    // Gives `r` this material's look; textures of other slots (the overlays) stay.
    void apply_to(MeshRenderer& r) const;

    // The awake material of that name (the first made when several share it); nullptr for none.
    static const Material* find(const RenderRegistry& registry, std::string_view name);

    void awake() override;
    void on_destroy() override;

    static void bind(ClassBinder<Material>& b);

  private:
    bool check_fields(std::string& field, std::string& error) const;
};

}  // namespace engine
