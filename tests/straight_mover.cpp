// The straight-line test walker.
#include "straight_mover.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"

namespace testkit {

// Each update moves the object towards the stored destination by walk_speed times the frame's
// time, measured on the ground plane so that height is neither compared nor changed. Arrival is
// worked out afresh from the distance left, so moving the object or the destination sets it
// walking again.
void StraightMover::bind(engine::ClassBinder<StraightMover>& b) {
    b.field("walk_speed", &StraightMover::walk_speed)
        .field("stop_at", &StraightMover::stop_at)
        .field("on", &StraightMover::on)
        .field("destinations_asked", &StraightMover::destinations_asked)
        .property("has_destination", &StraightMover::has_destination)
        .property("arrived", &StraightMover::arrived);
}

bool StraightMover::set_destination(const glm::vec3& world_point) {
    ++destinations_asked;
    destination_ = world_point;
    has_destination_ = true;
    return true;
}

float StraightMover::remaining_distance() const {
    if (!has_destination_) return 0.0f;
    glm::vec3 d = destination_ - object().position();
    d.y = 0.0f;
    const float left = glm::length(d);
    return left <= stop_at ? 0.0f : left;
}

bool StraightMover::arrived() const {
    // remaining_distance() is also 0 with no destination, so the flag is needed to tell the two
    // apart.
    return has_destination_ && remaining_distance() == 0.0f;
}

void StraightMover::update() {
    if (!on || !has_destination_ || arrived()) return;
    glm::vec3 d = destination_ - object().position();
    d.y = 0.0f;
    const float left = glm::length(d);
    // Capping the step at the distance left prevents overshooting.
    const float step = std::min(left, walk_speed * services().time().delta());
    object().translate(d / left * step);
}

void register_straight_mover() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDb::global().add<StraightMover>("StraightMover");
}

}  // namespace testkit
