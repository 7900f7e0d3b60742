// CameraCollision: keeps a follow camera out of walls. The camera rides on its parent (the
// pet); when solid fixed geometry lies between the pet and the camera's place, the camera
// slides in towards a pivot above the pet until it is clear and sees the pet, quickly, and
// eases back out. Closer in it turns down, so that the pet stays where the scene framed it.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace engine {

class CameraCollision : public Component {
  public:
    // ---- Configuration (scene fields; points in the parent's frame) ------------------------
    glm::vec3 target{0.0f, 0.35f, 0.0f};  // what the camera keeps in view (the pet's body)
    // Where the camera slides to: above the target, so a close camera looks down over the pet
    // instead of into the back of its head. A ceiling lower than that lowers it.
    glm::vec3 pivot{0.0f, 1.0f, 0.0f};
    float radius = 0.15f;       // m; the camera's sphere, wider than its near plane
    float margin = 0.05f;       // m kept between that sphere and what it met
    float min_distance = 0.3f;  // m from the pivot, unless less is free
    float pull_in_rate = 25.0f;  // per second: how fast it closes in on a wall
    float ease_out_rate = 3.0f;  // per second: how fast it returns once clear
    // Layers whose colliders it looks through (bit n for layer n): what holds bodies in
    // without being seen, as the lid over a house's walls.
    int ignore_layers = 0;
    // ---- State ------------------------------------------------------------------------------
    float distance = 0.0f;  // m from the pivot now

    // Where the scene put the camera (parent's frame): its place when nothing is in the way.
    glm::vec3 rest_position() const { return rest_; }
    glm::quat rest_rotation() const { return rest_turn_; }
    // The pivot in use now (parent's frame): `pivot`, or lower when something is above.
    glm::vec3 pivot_now() const { return pivot_now_; }

    void awake() override;
    void late_update() override;

    static void bind(ClassBinder<CameraCollision>& b);

  private:
    glm::vec3 rest_{0.0f};
    glm::quat rest_turn_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 pivot_now_{0.0f};
    bool placed_ = false;  // distance holds a value from an earlier frame
};

}  // namespace engine
