#include "game/props/kamera.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"

namespace game {

namespace {
// The aisles are narrow only in the supermarket; elsewhere the camera stays where it was put.
constexpr const char* kMarket = "market";
constexpr const char* kShelfTag = "regaly";
constexpr float kShelfMin = 0.35f;  // m, while brushing against a shelf
constexpr float kOpenMin = 0.55f;
}  // namespace

void kamera::bind(engine::ClassBinder<kamera>& b) {
    b.field("minDistance", &kamera::minDistance)
        .field("maxDistance", &kamera::maxDistance)
        .field("smooth", &kamera::smooth)
        .field("dollyDir", &kamera::dollyDir)
        .field("distance", &kamera::distance);
}

void kamera::awake() {
    const glm::vec3 p = object().local_position();
    distance = glm::length(p);
    if (distance > 1e-6f) {
        dollyDir = p / distance;
    } else {
        // At the pivot itself there is no line to keep to: behind it, as cameras sit.
        dollyDir = {0.0f, 0.0f, -1.0f};
        world().log(object().path() + ": kamera: placed on its pivot, so it backs off along -z");
    }
}

void kamera::update() {
    if (services().scenes().active_scene() != kMarket) return;
    engine::Object* pivot = object().parent();
    if (!pivot) {
        if (!warned_) world().log(object().path() + ": kamera: no pivot (parent), it stays put");
        warned_ = true;
        return;
    }
    const glm::vec3 from = pivot->position();
    const glm::vec3 wanted = pivot->transform_point(dollyDir * maxDistance);
    engine::RaycastHit hit;
    if (services().physics().line_cast(from, wanted, hit)) {
        // The lower bound first: a scene whose nearest is beyond its preferred keeps the nearest.
        distance = hit.distance < minDistance   ? minDistance
                   : hit.distance > maxDistance ? maxDistance
                                                : hit.distance;
    } else {
        distance = maxDistance;
    }
    const float t = std::clamp(services().time().delta() * smooth, 0.0f, 1.0f);
    object().set_local_position(glm::mix(object().local_position(), dollyDir * distance, t));
}

void kamera::on_trigger_enter(engine::Object& other) {
    if (other.compare_tag(kShelfTag)) minDistance = kShelfMin;
}

void kamera::on_trigger_exit(engine::Object& other) {
    if (other.compare_tag(kShelfTag)) minDistance = kOpenMin;
}

}  // namespace game
