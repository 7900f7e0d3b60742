// test_mera_ch: a free-look camera for trying a level out with a mouse: the right button turns
// the camera's rig "CameraP" about its own vertical axis, the wheel zooms, the middle button
// puts everything back as it started.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
class Camera;
}

namespace game {

class test_mera_ch : public engine::Component {
  public:
    engine::ObjectRef cameraParent;  // "CameraP", found at start
    glm::vec3 defaultPosition{0.0f};
    glm::quat defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float defaultZoom = 0.0f;  // the field of view at start

    void start() override;
    void update() override;

    static void bind(engine::ClassBinder<test_mera_ch>& b);

  private:
    engine::CompRef<engine::Camera> camera_;  // the main camera at start
};

}  // namespace game
