/*
 * Copies the surface settings of one object's MeshRenderer onto another, leaving the target's mesh
 * alone. The swatch is read at each call and no link is kept, so a later change to it does not
 * reach renderers already dressed.
 */
#include "game/props/material_swatch.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace game::props {

void wear_swatch(engine::MeshRenderer& target, const engine::Object& swatch, std::string_view who) {
    const auto* look = swatch.get_component<engine::MeshRenderer>();
    if (!look) {
        swatch.world().log(std::string(who) + ": the material " + swatch.path() +
                           " has no MeshRenderer; the look stays as it was");
        return;
    }
    // A renderer that is its own swatch already has the look.
    if (look == &target) return;
    target.color = look->color;
    target.main_texture = look->main_texture;
    target.tiling_u = look->tiling_u;
    target.tiling_v = look->tiling_v;
    target.shininess = look->shininess;
    target.emission = look->emission;
    // Whatever the swatch holds under these names replaces the target's texture, with no test for
    // a missing one.
    target.set_texture("_BlendTex1", look->texture("_BlendTex1"));
    target.set_texture("_BlendTex2", look->texture("_BlendTex2"));
}

}  // namespace game::props
