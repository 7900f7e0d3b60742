// Ambient and fog settings, and which one counts.
#include "engine/render/environment.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {

void Environment::bind(ClassBinder<Environment>& b) {
    b.field("ambient_sky", &Environment::ambient_sky)
        .field("ambient_ground", &Environment::ambient_ground)
        .field("ambient_intensity", &Environment::ambient_intensity)
        .field("fog", &Environment::fog)
        .field("fog_color", &Environment::fog_color)
        .field("fog_start", &Environment::fog_start)
        .field("fog_end", &Environment::fog_end);
}

Environment* Environment::shown(const RenderRegistry& registry) {
    Environment* best = nullptr;
    for (Environment* e : registry.environments())
        if (e->active_and_enabled() && (!best || e->object().serial() < best->object().serial()))
            best = e;
    return best;
}

void Environment::awake() {
    if (world().has_engine()) services().render_registry().add(this);
}

void Environment::on_destroy() {
    if (world().has_engine()) services().render_registry().remove(this);
}

}  // namespace engine
