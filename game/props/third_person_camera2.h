// ThirdPersonCamera2: a follow camera that eases to a place behind and above the pet and looks
// at it, once everything else has moved this frame.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace game {

class ThirdPersonCamera2 : public engine::Component {
  public:
    float distanceAway = 0.0f;  // m behind the pet
    float distanceUp = 0.0f;    // m above it
    float smooth = 0.0f;        // per second
    glm::vec3 targetPosition{0.0f};
    engine::ObjectRef follow;  // the pet, found at start

    void start() override;
    void late_update() override;

    static void bind(engine::ClassBinder<ThirdPersonCamera2>& b);
};

}  // namespace game
