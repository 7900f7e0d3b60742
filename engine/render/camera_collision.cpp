// The pull-in: sphere casts each frame, after the parent has moved, against fixed solid
// geometry only (the pet and loose props never push the camera): from the target up to the
// pivot, from the pivot out to the camera's rest place; a line cast for the sight line back to
// the target (a ray costs a fraction of a sweep, and the search may need several).
#include "engine/render/camera_collision.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/frame_setup.h"

namespace engine {

namespace {

constexpr int kSightSteps = 8;         // halvings: the camera's place within 1/256 of the way

// The turn that looks from `from` at `to` (+Z forward, +Y up); false when straight up or down.
bool look_turn(glm::vec3 from, glm::vec3 to, glm::quat& out) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    if (!(len > 1e-4f)) return false;
    const glm::vec3 dir = d / len;
    if (glm::length(glm::cross(dir, glm::vec3(0, 1, 0))) < 1e-3f) return false;
    out = look_rotation(dir);
    return true;
}

}  // namespace

void CameraCollision::bind(ClassBinder<CameraCollision>& b) {
    b.field("target", &CameraCollision::target)
        .field("pivot", &CameraCollision::pivot)
        .field("radius", &CameraCollision::radius)
        .field("margin", &CameraCollision::margin)
        .field("min_distance", &CameraCollision::min_distance)
        .field("pull_in_rate", &CameraCollision::pull_in_rate)
        .field("ease_out_rate", &CameraCollision::ease_out_rate)
        .field("ignore_layers", &CameraCollision::ignore_layers)
        .field("distance", &CameraCollision::distance);
}

void CameraCollision::awake() {
    rest_ = object().local_position();
    rest_turn_ = object().local_rotation();
    pivot_now_ = pivot;
}

void CameraCollision::late_update() {
    const Object* parent = object().parent();
    auto to_world = [parent](glm::vec3 p) { return parent ? parent->transform_point(p) : p; };
    PhysicsWorld& physics = services().physics();
    const float r = std::max(radius, 1e-3f);
    constexpr bool kFixedOnly = true;
    const uint32_t layers = ~static_cast<uint32_t>(ignore_layers);

    // A shelf or a ceiling over the pet lowers the pivot.
    pivot_now_ = pivot;
    RaycastHit hit;
    const glm::vec3 head = to_world(target), top = to_world(pivot);
    if (const float up = glm::length(top - head);
        up > 1e-4f && physics.sphere_cast(head, top, r, hit, layers, kFixedOnly))
        pivot_now_ = target + (pivot - target) * (std::max(hit.distance - margin, 0.0f) / up);

    const glm::vec3 from = to_world(pivot_now_), want = to_world(rest_);
    const float reach = glm::length(want - from);
    if (!(reach > 1e-4f)) return;
    float free = reach;
    if (physics.sphere_cast(from, want, r, hit, layers, kFixedOnly)) free = hit.distance;
    // A table or a sill under that line can still hide the pet: closer in, the camera looks
    // over it. The pivot itself sees the target, so the search starts from a clear end.
    auto sees = [&](float at) {
        return !physics.line_cast(head, from + (want - from) * (at / reach), hit, layers, false,
                                  kFixedOnly);
    };
    if (!sees(free)) {
        float lo = 0.0f, hi = free;
        for (int i = 0; i < kSightSteps; ++i)
            (sees((lo + hi) / 2) ? lo : hi) = (lo + hi) / 2;
        free = lo;
    }
    const float aim =
        free < reach ? std::clamp(free - margin, std::min(min_distance, free), reach) : reach;
    // Paused games still turn up here: the wall test does not wait for game time.
    const float dt = services().time().unscaled_delta();
    float d = placed_ ? std::min(distance, reach) : reach;
    const float rate = aim < d ? pull_in_rate : ease_out_rate;
    d = aim + (d - aim) * std::exp(-std::max(rate, 0.0f) * dt);
    // However smooth the approach, the camera never goes past what the sphere met.
    distance = std::clamp(d, 0.0f, free);
    placed_ = true;

    const glm::vec3 at = pivot_now_ + (rest_ - pivot_now_) * (distance / reach);
    object().set_local_position(at);
    // The scene's framing, turned by as much as the look at the target turned on the way in.
    glm::quat now, rest;
    if (look_turn(at, target, now) && look_turn(rest_, target, rest))
        object().set_local_rotation(now * glm::inverse(rest) * rest_turn_);
}

}  // namespace engine
