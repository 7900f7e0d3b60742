// Light: the sun, a directional light shining along its object's forward (+Z), with a shadow
// map. The first active and enabled one lights the scene; without one a default sun does.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/value.h"

namespace engine {

class RenderRegistry;

class Light : public Component {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    Color color{1.0f, 0.93f, 0.80f, 1.0f};  // warm afternoon white
    float intensity = 0.65f;                // 0 (off) to about 2
    bool shadows = true;
    float shadow_strength = 0.65f;  // 0 no darkening in shadow, 1 only ambient light is left

    // The direction the light travels (unit vector).
    glm::vec3 direction() const;

    // The light in use: the first active and enabled one; null when there is none.
    static Light* shown(const RenderRegistry& registry);

    void awake() override;
    void on_destroy() override;

    static void bind(ClassBinder<Light>& b);
};

}  // namespace engine
