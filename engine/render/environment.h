// Environment: the scene's ambient light (a hemisphere: sky colour from above, ground colour
// from below), a rim light round silhouettes, an optional soft fill (daylight through the
// windows), its fog and the picture's grade (warmth, saturation, contrast, vignette). The first
// active and enabled one counts; without one, defaults.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/value.h"

namespace engine {

class RenderRegistry;

class Environment : public Component {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    // A warm room light: a bright, slightly cool sky above, warm bounce from the floor below.
    Color ambient_sky{0.55f, 0.57f, 0.62f, 1.0f};
    Color ambient_ground{0.40f, 0.33f, 0.26f, 1.0f};
    float ambient_intensity = 1.0f;  // 0 to about 2
    // Light along the silhouettes, facing the viewer edge-on: the pet reads against any floor.
    // Walls and round sides only, never floors seen at a grazing angle.
    Color rim_color{1.0f, 0.90f, 0.74f, 1.0f};
    float rim_strength = 0.4f;  // 0 (none) to 2
    // A soft light without shadows travelling along `fill_direction`, for daylight through
    // windows or a lamp's glow on one side; off at intensity 0.
    Color fill_color{0.80f, 0.88f, 1.0f, 1.0f};
    float fill_intensity = 0.0f;  // 0 to 2
    glm::vec3 fill_direction{0.0f, -0.3f, 1.0f};
    bool fog = true;
    // Unset (alpha 0): the shown camera's clear colour, so far things fade into the sky.
    Color fog_color{0.0f, 0.0f, 0.0f, 0.0f};
    float fog_start = 25.0f;  // metres from the camera where fog begins
    float fog_end = 160.0f;   // metres where only fog is left (> fog_start)
    // The picture's grade over what is lit (the sky and the fog keep their colours).
    float warmth = 0.25f;     // -1 (cool blue) to 1 (golden); 0 leaves colours as they are
    float saturation = 1.1f;  // 0 (grey) to 2; 1 as it is
    float contrast = 1.05f;   // 0.5 (flat) to 1.5; 1 as it is
    // How much the corners darken, 0 to 1; off by default, as the software renderer pays about
    // a sixth of a frame for it.
    float vignette = 0.0f;

    static Environment* shown(const RenderRegistry& registry);

    void awake() override;
    void on_destroy() override;

    static void bind(ClassBinder<Environment>& b);

  private:
    bool check_fields(std::string& field, std::string& error) const;
};

}  // namespace engine
