// The sun's fields and which light is used.
#include "engine/render/light.h"

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {

// Exposes the sun's settings as scene fields and keeps the light listed in the render registry
// from awake to on_destroy, where shown picks the one to use.
void Light::bind(ClassBinder<Light>& b) {
    b.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("shadow_strength", &Light::shadow_strength);
}

glm::vec3 Light::direction() const {
    return glm::normalize(object().forward());
}

// The lowest object serial wins, whatever the registry's order: of enabled lights 7 and 3, 3 is
// used.
Light* Light::shown(const RenderRegistry& registry) {
    Light* best = nullptr;
    for (Light* l : registry.lights())
        if (l->active_and_enabled() && (!best || l->object().serial() < best->object().serial()))
            best = l;
    return best;
}

void Light::awake() {
    // A world without an engine has no registration step.
    if (world().has_engine()) services().render_registry().add(this);
}

void Light::on_destroy() {
    if (world().has_engine()) services().render_registry().remove(this);
}

}  // namespace engine
