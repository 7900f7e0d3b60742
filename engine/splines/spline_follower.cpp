/*
 * Moves an object along a spline by keeping one number, distance, and turning it into a place in
 * the world. update() advances distance by speed and frame time, applies the mode at the ends and
 * then calls place(), which sets position and, if wanted, ground height and rotation. direction_
 * links the two: ping-pong flips it in update(), and place() reads it to face the way of travel.
 * Once finished_ is set, distance stops advancing until set_mode() clears it.
 */
#include "engine/splines/spline_follower.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/splines/spline.h"

namespace engine {

void SplineFollower::bind(ClassBinder<SplineFollower>& b) {
    b.field("spline", &SplineFollower::spline)
        .field("speed", &SplineFollower::speed)
        .field("distance", &SplineFollower::distance)
        .field("face_tangent", &SplineFollower::face_tangent)
        .field("follow_ground", &SplineFollower::follow_ground)
        .field("ground_offset", &SplineFollower::ground_offset)
        .field("ground_probe", &SplineFollower::ground_probe)
        .checked_property("mode", &SplineFollower::mode, &SplineFollower::set_mode)
        .property("finished", &SplineFollower::finished)
        .property("forward_now", &SplineFollower::forward_now)
        .method("place", &SplineFollower::place)
        .check(&SplineFollower::check_fields);
}

std::string SplineFollower::mode() const {
    switch (mode_) {
        case Mode::PingPong:
            return "ping_pong";
        case Mode::Once:
            return "once";
        case Mode::Loop:
            break;
    }
    return "loop";
}

bool SplineFollower::set_mode(std::string name, std::string& error) {
    if (name == "loop") {
        mode_ = Mode::Loop;
    } else if (name == "ping_pong") {
        mode_ = Mode::PingPong;
    } else if (name == "once") {
        mode_ = Mode::Once;
    } else {
        error = "unknown mode \"" + name + "\" (loop, ping_pong or once)";
        return false;
    }
    // Cleared even when the mode is the same, so setting "once" again lets a stopped follower run.
    // Unless distance is also moved back from the end, the next update finishes it again.
    finished_ = false;
    return true;
}

bool SplineFollower::check_fields(std::string& field, std::string& error) const {
    // The finite test is needed for NaN, which would pass the comparison with 1000.
    if (!std::isfinite(speed) || std::abs(speed) > 1000.0f) {
        field = "speed";
        error = "out of range (at most 1000 m/s either way)";
        return false;
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(ground_probe >= 0.0f && ground_probe <= 100.0f)) {
        field = "ground_probe";
        error = "out of range (0 to 100 m)";
        return false;
    }
    return true;
}

Spline* SplineFollower::spline_component() const {
    Object* o = spline.get();
    return o ? o->get_component<Spline>() : nullptr;
}

void SplineFollower::start() {
    place();
}

void SplineFollower::update() {
    Spline* s = spline_component();
    if (!s) {
        // Logged once per component, not every frame; warned_ is not cleared afterwards.
        if (!warned_) {
            warned_ = true;
            world().log("SplineFollower on " + object().path() +
                        ": its spline object has no Spline; it stays where it is");
        }
        return;
    }
    const float total = s->length();
    // A spline without length would make the loop below divide by zero. Placing still happens
    // here, so a finished follower keeps up with a spline that moves.
    if (!(total > 0.0f) || finished_) {
        place();
        return;
    }
    distance += direction_ * speed * services().time().delta();
    switch (mode_) {
        // floor rounds down, so this works both ways: on a length of 10, distance 12 becomes 2 and
        // -3 becomes 7.
        case Mode::Loop:
            // A closed curve wraps by itself; an open one starts again from its first point.
            distance -= std::floor(distance / total) * total;
            break;
        case Mode::PingPong:
            // Bounced back off either end by what overshot it (several lengths in one frame
            // only on absurd steps: fold until inside).
            for (int i = 0; i < 8 && (distance > total || distance < 0.0f); ++i) {
                // On a length of 10, distance 12 folds to 8, and -3 folds to 3 on the next line.
                // The flip goes into direction_ and leaves the configured speed alone.
                if (distance > total) distance = 2.0f * total - distance;
                if (distance < 0.0f) distance = -distance;
                direction_ = -direction_;
            }
            distance = std::fmin(std::fmax(distance, 0.0f), total);
            break;
        case Mode::Once:
            // Which end counts depends on the sign of speed, so a forward run that starts at
            // distance 0 is not taken as finished.
            if ((speed > 0.0f && distance >= total) || (speed < 0.0f && distance <= 0.0f)) {
                distance = std::fmin(std::fmax(distance, 0.0f), total);
                finished_ = true;
            }
            break;
    }
    place();
}

void SplineFollower::place() {
    Spline* s = spline_component();
    if (!s) return;
    glm::vec3 at = s->point_at_distance(distance);
    if (follow_ground) {
        // The cast runs downwards through the path point: at height 5 with a probe of 2 it goes
        // from 7 to 3. A hit at 4.2 with an offset of 0.5 puts the object at 4.7.
        RaycastHit hit;
        const glm::vec3 up(0.0f, 1.0f, 0.0f);
        // Level geometry only: the follower's own collider and other movers are not ground.
        if (services().physics().line_cast(at + ground_probe * up, at - ground_probe * up, hit,
                                           kAllLayers, false, true))
            at.y = hit.point.y;
        at.y += ground_offset;
    }
    object().set_position(at);
    if (!face_tangent) return;
    // The tangent points towards growing distance. Multiplying by both signs gives the real
    // heading: a negative speed on a ping-pong's way back moves forward again, as -1 times -1 is
    // 1.
    glm::vec3 way = s->tangent_at_distance(distance) * (direction_ * (speed < 0.0f ? -1.0f : 1.0f));
    if (follow_ground) way.y = 0.0f;  // upright on the ground whatever the path's slope
    // Straight up or down has no heading to face.
    if (glm::length(glm::cross(way, glm::vec3(0.0f, 1.0f, 0.0f))) < 1e-5f) return;
    // Flattening way.y may have shortened the vector, so it is normalized here; the test above has
    // already ruled out a zero length.
    object().set_rotation(glm::quatLookAtLH(glm::normalize(way), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace engine
