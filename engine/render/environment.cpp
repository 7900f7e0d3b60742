// Ambient, rim, fill, fog and grade settings, and which one counts.
#include "engine/render/environment.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/render/field_ranges.h"
#include "engine/render/render_registry.h"

namespace engine {

// Live components put themselves in the render registry on awake and leave it on destroy, and
// shown() chooses one from that list by state and serial. Fields bound here can be set from a
// scene, with check_fields attached to refuse bad numbers. Values that code sets later bypass that
// check, so make_frame_setup limits them again.
void Environment::bind(ClassBinder<Environment>& b) {
    b.field("ambient_sky", &Environment::ambient_sky)
        .field("ambient_ground", &Environment::ambient_ground)
        .field("ambient_intensity", &Environment::ambient_intensity)
        .field("rim_color", &Environment::rim_color)
        .field("rim_strength", &Environment::rim_strength)
        .field("fill_color", &Environment::fill_color)
        .field("fill_intensity", &Environment::fill_intensity)
        .field("fill_direction", &Environment::fill_direction)
        .field("fog", &Environment::fog)
        .field("fog_color", &Environment::fog_color)
        .field("fog_start", &Environment::fog_start)
        .field("fog_end", &Environment::fog_end)
        .field("warmth", &Environment::warmth)
        .field("saturation", &Environment::saturation)
        .field("contrast", &Environment::contrast)
        .field("vignette", &Environment::vignette)
        .check(&Environment::check_fields);
}

// The limits match those make_frame_setup and ColorGrade::make clamp to, so change them together.
// Ambient intensity and the fog distances have no entry here and are only floored at use.
bool Environment::check_fields(std::string& field, std::string& error) const {
    return check_ranges({{"rim_strength", rim_strength, 0.0f, 2.0f},
                         {"fill_intensity", fill_intensity, 0.0f, 2.0f},
                         {"warmth", warmth, -1.0f, 1.0f},
                         {"saturation", saturation, 0.0f, 2.0f},
                         {"contrast", contrast, 0.5f, 1.5f},
                         {"vignette", vignette, 0.0f, 1.0f}},
                        field, error);
}

Environment* Environment::shown(const RenderRegistry& registry) {
    Environment* best = nullptr;
    // The lowest serial wins whatever the registry's order: of serials 7, 3 and 5 with 3 disabled,
    // 5 is chosen. Null means none qualifies.
    for (Environment* e : registry.environments())
        if (e->active_and_enabled() && (!best || e->object().serial() < best->object().serial()))
            best = e;
    return best;
}

void Environment::awake() {
    if (world().has_engine()) services().render_registry().add(this);
}

void Environment::on_destroy() {
    // The registry holds a raw pointer to this component, which would dangle if it stayed listed.
    if (world().has_engine()) services().render_registry().remove(this);
}

}  // namespace engine
