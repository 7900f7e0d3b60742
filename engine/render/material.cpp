// Named materials and how a renderer takes one on.
#include "engine/render/material.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/render/field_ranges.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"

namespace engine {

// Exposes a look as scene fields, lists the material in the render registry while it is awake, and
// lets a renderer find it by name and copy its values.
void Material::bind(ClassBinder<Material>& b) {
    b.field("material_name", &Material::material_name)
        .field("color", &Material::color)
        .field("main_texture", &Material::main_texture)
        .field("tiling_u", &Material::tiling_u)
        .field("tiling_v", &Material::tiling_v)
        .field("shininess", &Material::shininess)
        .field("emission", &Material::emission)
        .field("unlit", &Material::unlit)
        .check(&Material::check_fields);
}

bool Material::check_fields(std::string& field, std::string& error) const {
    return check_ranges({{"shininess", shininess, 0.0f, 1.0f}, {"emission", emission, 0.0f, 1.0f}},
                        field, error);
}

// With material_name empty, lookups follow the object's name, so renaming the object changes what
// find matches.
const std::string& Material::name() const {
    return material_name.empty() ? object().name() : material_name;
}

// Values are copied, so later edits to the material do not reach `r` until it is applied again. An
// unlit material with shininess 0.4 and emission 0.2 gives 0 and 1; its own fields keep their
// values.
void Material::apply_to(MeshRenderer& r) const {
    r.color = color;
    r.main_texture = main_texture;
    r.tiling_u = tiling_u;
    r.tiling_v = tiling_v;
    r.shininess = unlit ? 0.0f : shininess;
    r.emission = unlit ? 1.0f : emission;
}

const Material* Material::find(const RenderRegistry& registry, std::string_view name) {
    // Several materials may share a name; the first in registry order is returned.
    for (const Material* m : registry.materials())
        if (m->name() == name) return m;
    return nullptr;
}

void Material::awake() {
    if (world().has_engine()) services().render_registry().add(this);
}

void Material::on_destroy() {
    if (world().has_engine()) services().render_registry().remove(this);
}

}  // namespace engine
