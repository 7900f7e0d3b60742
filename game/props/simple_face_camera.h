// SimpleFaceCamera: a flat thing (a sign, a health bar, a sprite-like cut-out) turned every
// frame as the main camera is, so it always faces the player, plus a fixed extra turn.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
class Camera;
}

namespace game {

class SimpleFaceCamera : public engine::Component {
  public:
    glm::vec3 fixedRotation{0.0f};                 // degrees added to the camera's angles
    engine::CompRef<engine::Camera> actualCamera;  // the camera shown at start

    void start() override;
    void update() override;

    static void bind(engine::ClassBinder<SimpleFaceCamera>& b);
};

}  // namespace game
