// The pull-in: a sphere cast from the pivot to the camera's rest place each frame, after the
// parent has moved, against fixed solid geometry only (the pet and loose props never push it).
#include "engine/render/camera_collision.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/engine.h"

namespace engine {

void CameraCollision::bind(ClassBinder<CameraCollision>& b) {
    b.field("pivot", &CameraCollision::pivot)
        .field("radius", &CameraCollision::radius)
        .field("margin", &CameraCollision::margin)
        .field("min_distance", &CameraCollision::min_distance)
        .field("pull_in_rate", &CameraCollision::pull_in_rate)
        .field("ease_out_rate", &CameraCollision::ease_out_rate)
        .field("distance", &CameraCollision::distance);
}

void CameraCollision::awake() {
    rest_ = object().local_position();
}

void CameraCollision::late_update() {
    const Object* parent = object().parent();
    auto to_world = [parent](glm::vec3 p) { return parent ? parent->transform_point(p) : p; };
    const glm::vec3 from = to_world(pivot), want = to_world(rest_);
    const float reach = glm::length(want - from);
    if (!(reach > 1e-4f)) return;

    float free = reach, target = reach;
    RaycastHit hit;
    if (engine().physics().sphere_cast(from, want, std::max(radius, 1e-3f), hit, kAllLayers,
                                       true)) {
        free = hit.distance;
        target = std::clamp(free - margin, std::min(min_distance, free), reach);
    }
    // Paused games still turn up here: the wall test does not wait for game time.
    const float dt = engine().time().unscaled_delta();
    float d = placed_ ? distance : reach;
    const float rate = target < d ? pull_in_rate : ease_out_rate;
    d = target + (d - target) * std::exp(-std::max(rate, 0.0f) * dt);
    // However smooth the approach, the camera never goes past what the sphere met.
    distance = std::clamp(d, 0.0f, free);
    placed_ = true;
    object().set_local_position(pivot + (rest_ - pivot) * (distance / reach));
}

}  // namespace engine
