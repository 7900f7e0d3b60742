// The renderer's material slots and mesh check; drawing lives with the window's renderer.
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/render/field_ranges.h"
#include "engine/render/material.h"
#include "engine/render/render_registry.h"

namespace engine {

namespace {
// Holds what a renderer is drawn with: its mesh text, placement, look and extra texture slots. The
// mesh is kept as text and resolved to a shape when asked for, with the last answer cached. A look
// is copied in from a named material found through the render registry, which also lists the
// renderer itself from awake to on_destroy.
const std::string kNone;
}  // namespace

void MeshRenderer::bind(ClassBinder<MeshRenderer>& b) {
    b.checked_property("mesh", &MeshRenderer::get_mesh, &MeshRenderer::set_mesh)
        .field("mesh_offset", &MeshRenderer::mesh_offset)
        .field("mesh_scale", &MeshRenderer::mesh_scale)
        .field("mesh_rotation", &MeshRenderer::mesh_rotation)
        .field("color", &MeshRenderer::color)
        .field("main_texture", &MeshRenderer::main_texture)
        .field("tiling_u", &MeshRenderer::tiling_u)
        .field("tiling_v", &MeshRenderer::tiling_v)
        .field("cast_shadows", &MeshRenderer::cast_shadows)
        .field("shininess", &MeshRenderer::shininess)
        .field("emission", &MeshRenderer::emission)
        .field("is_static", &MeshRenderer::is_static)
        .field("material_from", &MeshRenderer::material_from)
        .property("blend_texture1", &MeshRenderer::blend1, &MeshRenderer::set_blend1)
        .property("blend_texture2", &MeshRenderer::blend2, &MeshRenderer::set_blend2)
        .property("material", &MeshRenderer::get_material)
        .method("set_material", &MeshRenderer::set_material_op)
        .check(&MeshRenderer::check_fields);
}

// On failure neither the look nor the recorded name changes. Without an engine there is no
// registry to search, so the call fails the same way.
bool MeshRenderer::set_material(std::string_view name) {
    const Material* m =
        world().has_engine() ? Material::find(services().render_registry(), name) : nullptr;
    if (!m) {
        world().log(object().path() + ": MeshRenderer: no material \"" + std::string(name) +
                    "\", the look stays");
        return false;
    }
    m->apply_to(*this);
    material_ = std::string(name);
    return true;
}

bool MeshRenderer::check_fields(std::string& field, std::string& error) const {
    return check_ranges({{"shininess", shininess, 0.0f, 1.0f}, {"emission", emission, 0.0f, 1.0f}},
                        field, error);
}

bool MeshRenderer::is_known_mesh(std::string_view name) {
    return ShapeLibrary::global().find(name).has_value();
}

// The cache is keyed by the text, so a direct change to `mesh` is noticed on the next call.
// resolved_any_ tells "not looked up yet" from a lookup that found nothing, so an unknown name is
// not searched for again each time.
std::optional<ShapeId> MeshRenderer::shape() const {
    if (!resolved_any_ || resolved_text_ != mesh) {
        resolved_ = ShapeLibrary::global().find(mesh);
        resolved_text_ = mesh;
        resolved_any_ = true;
    }
    return resolved_;
}

bool MeshRenderer::set_mesh(std::string text, std::string& error) {
    // Plain unknown names stay what they always were (drawn as nothing, logged at start); a
    // description that says what to make must make sense.
    if (is_shape_description(text)) {
        std::string why;
        // The lookup is only a test here; shape() resolves the text when it is next asked. A
        // rejected description leaves the old mesh in place.
        if (!ShapeLibrary::global().find(text, &why)) {
            error = "mesh \"" + text + "\": " + why;
            return false;
        }
    }
    mesh = std::move(text);
    return true;
}

void MeshRenderer::awake() {
    if (!shape())
        world().log(object().path() + ": MeshRenderer: unknown mesh \"" + mesh +
                   "\", drawn as nothing");
    // An unknown mesh is registered too, so a valid one set later needs no new registration.
    if (world().has_engine()) services().render_registry().add(this);
}

void MeshRenderer::on_destroy() {
    if (world().has_engine()) services().render_registry().remove(this);
}

// A vertex is scaled, then rotated, then offset, then taken through the object's transform. The
// offset is therefore not multiplied by mesh_scale: with scale 2, offset 1 and no rotation, x =
// 0.5 becomes 2 in object space.
glm::mat4 MeshRenderer::mesh_to_world() const {
    glm::mat4 m = glm::translate(object().local_to_world(), mesh_offset);
    return glm::scale(m * glm::mat4_cast(mesh_rotation), mesh_scale);
}

// If A names B and B names C, A gets B's renderer, not C's. An unset reference, or an object
// without a renderer, falls back to this one.
const MeshRenderer& MeshRenderer::material_owner() const {
    // One step only: a chain could loop, and figures have a single main part.
    if (Object* o = material_from.get())
        if (const MeshRenderer* r = o->get_component<MeshRenderer>()) return *r;
    return *this;
}

// Each slot has at most one entry, and an empty texture removes it, so a slot that is listed has a
// texture.
void MeshRenderer::set_texture(std::string_view slot, std::string texture) {
    auto it = std::find_if(textures_.begin(), textures_.end(),
                           [&](const auto& p) { return p.first == slot; });
    if (texture.empty()) {
        if (it != textures_.end()) textures_.erase(it);
        return;
    }
    if (it != textures_.end())
        it->second = std::move(texture);
    else
        textures_.emplace_back(std::string(slot), std::move(texture));
}

const std::string& MeshRenderer::texture(std::string_view slot) const {
    for (const auto& [name, tex] : textures_)
        if (name == slot) return tex;
    // The result is a reference, so the fallback must outlive the call; a local string would leave
    // it dangling.
    return kNone;
}

}  // namespace engine
