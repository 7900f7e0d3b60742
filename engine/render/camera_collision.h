// CameraCollision: keeps a follow camera out of walls. The camera rides on its parent (the
// pet); when solid fixed geometry lies between a pivot on the parent and the camera's place,
// the camera slides in along that line until it is clear, quickly, and eases back out.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace engine {

class CameraCollision : public Component {
  public:
    // ---- Configuration (scene fields) -------------------------------------------------------
    glm::vec3 pivot{0.0f, 0.55f, 0.0f};  // in the parent's frame: the point kept in view
    float radius = 0.15f;                // m; the camera's sphere, wider than its near plane
    float margin = 0.05f;                // m kept between that sphere and what it met
    float min_distance = 0.3f;           // m from the pivot, unless less is free
    float pull_in_rate = 25.0f;          // per second: how fast it closes in on a wall
    float ease_out_rate = 3.0f;          // per second: how fast it returns once clear
    // ---- State ------------------------------------------------------------------------------
    float distance = 0.0f;  // m from the pivot now

    // Where the scene put the camera (parent's frame): its place when nothing is in the way.
    glm::vec3 rest_position() const { return rest_; }

    void awake() override;
    void late_update() override;

    static void bind(ClassBinder<CameraCollision>& b);

  private:
    glm::vec3 rest_{0.0f};
    bool placed_ = false;  // distance holds a value from an earlier frame
};

}  // namespace engine
