// Environment: the scene's ambient light (a hemisphere: sky colour from above, ground colour
// from below) and its fog. The first active and enabled one counts; without one, defaults.
#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/value.h"

namespace engine {

class RenderRegistry;

class Environment : public Component {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    Color ambient_sky{0.46f, 0.51f, 0.60f, 1.0f};
    Color ambient_ground{0.32f, 0.28f, 0.24f, 1.0f};
    float ambient_intensity = 1.0f;  // 0 to about 2
    bool fog = true;
    // Unset (alpha 0): the shown camera's clear colour, so far things fade into the sky.
    Color fog_color{0.0f, 0.0f, 0.0f, 0.0f};
    float fog_start = 25.0f;  // metres from the camera where fog begins
    float fog_end = 160.0f;   // metres where only fog is left (> fog_start)

    static Environment* shown(const RenderRegistry& registry);

    void awake() override;
    void on_destroy() override;

    static void bind(ClassBinder<Environment>& b);
};

}  // namespace engine
