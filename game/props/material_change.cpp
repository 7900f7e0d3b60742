#include "game/props/material_change.h"

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void MaterialChange::bind(engine::ClassBinder<MaterialChange>& b) {
    b.field("mats", &MaterialChange::mats)
        .field("index", &MaterialChange::index)
        // Named as the scenes bind it; it is an operation, not the component's start.
        .method("start", &MaterialChange::start_material)
        .method("custom", &MaterialChange::custom)
        .method("unlit", &MaterialChange::unlit);
}

void MaterialChange::choose(int32_t i) {
    auto* r = object().get_component<engine::MeshRenderer>();
    if (!r) {
        world().log(object().path() + ": MaterialChange: no MeshRenderer to change");
        return;
    }
    if (i < 0 || std::size_t(i) >= mats.size()) {
        world().log(object().path() + ": MaterialChange: mats has no entry " + std::to_string(i) +
                    " (it has " + std::to_string(mats.size()) + ")");
        return;
    }
    r->set_material(mats[std::size_t(i)]);  // an unknown name is logged there
}

}  // namespace game
