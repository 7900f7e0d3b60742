// NavAgent: planning a destination, following the crowd's steps with the object (position on
// the mesh, a turn towards the motion) and noticing when code has placed the object elsewhere.
#include "engine/navigation/nav_agent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/log_buffer.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation.h"

namespace engine {

namespace {

// Keeps an object walking in step with its agent in the level's crowd. Enabling registers the
// agent with the navigation; the crowd slot is taken later, by before_step() or by a plan. A
// destination is planned at once if the agent is active, otherwise marked pending for
// before_step(). After the crowd has moved, after_step() copies position and heading back to the
// object and checks for arrival. slot_ ties it together: while it is -1 the agent has no place in
// the crowd, and the crowd must not be asked about it.
constexpr float kPi = 3.14159265f;
// How far from the mesh an agent or a destination may be and still find ground (m, half a box).
constexpr glm::vec3 kPlaceReach{1.0f, 2.0f, 1.0f};
constexpr float kMovedBy = 1e-3f;    // m: someone else moved the object
constexpr float kTurnSpeed = 0.05f;  // m/s: slower than this it keeps its heading

// Both bounds are allowed, NaN and infinities are refused, and `error` is written on failure
// alone. A speed of -1 against 0 to 100 gives "must be from 0 to 100".
bool in_range(float v, float lo, float hi, std::string& error) {
    if (std::isfinite(v) && v >= lo && v <= hi) return true;
    char text[64];
    std::snprintf(text, sizeof text, "must be from %g to %g", double(lo), double(hi));
    error = text;
    return false;
}

std::string point_text(glm::vec3 p) {
    char text[80];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(p.x), double(p.y), double(p.z));
    return text;
}

}  // namespace

// Null in a world without an engine, so callers test it before use.
Navigation* NavAgent::navigation() const {
    return world().has_engine() ? &services().navigation() : nullptr;
}

// The offset is taken along the world's vertical, whatever the object's tilt, and after_step()
// adds it back. With an offset of 0.9, an origin at height 1.0 has its feet at 0.1.
glm::vec3 NavAgent::feet() const {
    return object().position() - glm::vec3(0.0f, base_offset_, 0.0f);
}

void NavAgent::on_enable() {
    if (Navigation* nav = navigation()) nav->add(*this);
}

// Gives the slot back before unregistering, then clears the walk. The settings and the
// destination_ point stay, but with has_destination_ and pending_ cleared, switching on again does
// not resume the old walk.
void NavAgent::on_disable() {
    Navigation* nav = navigation();
    if (nav && slot_ >= 0 && nav->live_crowd()) nav->live_crowd()->remove(slot_);
    if (nav) nav->remove(*this);
    slot_ = -1;
    place_failed_ = false;
    has_destination_ = pending_ = arrived_ = false;
    status_ = PathStatus::None;
    remaining_ = 0.0f;
    remaining_due_ = false;
}

// Clears the same state as on_disable() but removes nothing from a crowd: the slot number belonged
// to the one that went, and in the next crowd it could be another agent's.
void NavAgent::lose_crowd() {
    slot_ = -1;
    place_failed_ = false;
    has_destination_ = pending_ = arrived_ = false;
    status_ = PathStatus::None;
    remaining_ = 0.0f;
    remaining_due_ = false;
}

// Does the measuring that after_step() put off. It has to run while slot_ is still valid, since
// the length comes from that slot's corridor; with no crowd left, remaining_ keeps its last value.
void NavAgent::settle_remaining() const {
    if (!remaining_due_) return;
    remaining_due_ = false;
    Navigation* nav = navigation();
    if (slot_ >= 0 && nav && nav->live_crowd())
        remaining_ = nav->live_crowd()->remaining(slot_, target_);
}

// Harmless to call again: an agent that has a slot keeps it. Both before_step() and plan() rely on
// this.
bool NavAgent::place(Navigation& nav) {
    if (slot_ >= 0) return true;
    NavCrowd* crowd = nav.crowd();
    if (!crowd) return false;
    const glm::vec3 at = feet();
    slot_ = crowd->add(at, kPlaceReach, params_);
    if (slot_ < 0) {
        if (!place_failed_) {
            // add() answers -1 for a full crowd and for missing ground alike, so the count is what
            // tells the two apart for the log.
            const bool full = crowd->active_count() >= Navigation::kMaxAgents;
            services().log().write("navigation: agent \"" + object().path() + "\" at " +
                                   point_text(at) +
                                   (full ? ": the level's crowd is full (" +
                                               std::to_string(Navigation::kMaxAgents) + " agents)"
                                         : ": no walkable ground near it") +
                                   "; it stands still");
        }
        place_failed_ = true;
        return false;
    }
    // Clearing the flag lets a later failure be logged anew.
    place_failed_ = false;
    // Without this, before_step() would compare with an outdated point, at first the origin: an
    // object standing 5 m from it would look moved and be placed again.
    written_ = object().position();
    return true;
}

// Plans from the agent's place in the crowd to destination_, which must be set beforehand. Earlier
// results are cleared first, so a failure leaves no trace of the previous walk. A Partial path
// also counts as success.
bool NavAgent::plan(Navigation& nav) {
    pending_ = false;
    arrived_ = false;
    has_destination_ = false;
    remaining_ = 0.0f;
    remaining_due_ = false;
    NavCrowd* crowd = nav.crowd();
    if (!crowd || !place(nav)) {
        status_ = PathStatus::Invalid;
        return false;
    }
    const NavPath path = nav.mesh()->find_path(crowd->position(slot_), crowd->poly(slot_),
                                               destination_, kPlaceReach);
    status_ = path.status;
    if (path.status == PathStatus::Invalid) {
        // Otherwise the agent would go on walking to its previous target.
        crowd->stop(slot_);
        return false;
    }
    has_destination_ = true;
    target_ = path.end;
    remaining_ = path.length;
    // Already near enough: with a stopping distance of 0 the tolerance of 0.02 applies, so a path
    // of 0.015 m counts as arrived and no walk is started.
    if (remaining_ <= std::max(stopping_distance_, kArriveTolerance)) {
        arrived_ = true;
        remaining_ = 0.0f;
        crowd->stop(slot_);
    } else {
        crowd->move_to(slot_, path.end_poly, path.end);
    }
    return true;
}

bool NavAgent::set_destination(const glm::vec3& world_point) {
    destination_ = world_point;
    Navigation* nav = navigation();
    if (!nav || !active_and_enabled()) {
        // Not walking yet (a scene still loading, or off): the first step plans it.
        pending_ = nav != nullptr && enabled();
        // An enabled component on an inactive object has its request kept and gets true; one
        // switched off is refused, with status Invalid.
        status_ = pending_ ? PathStatus::None : PathStatus::Invalid;
        return pending_;
    }
    return plan(*nav);
}

// Drops the walk but keeps the slot, so the agent still stands in the crowd.
void NavAgent::stop() {
    pending_ = has_destination_ = arrived_ = false;
    remaining_ = 0.0f;
    remaining_due_ = false;
    status_ = PathStatus::None;
    Navigation* nav = navigation();
    if (nav && slot_ >= 0 && nav->live_crowd()) nav->live_crowd()->stop(slot_);
}

NavMover::PathStatus NavAgent::path_status() const {
    // A placement problem outranks the last plan's result. The second half covers an agent without
    // a slot when the navigation has tried and reported an error, even if place() has not failed
    // yet.
    if (place_failed_ || (active_and_enabled() && slot_ < 0 && navigation() &&
                          navigation()->tried() && !navigation()->error().empty()))
        return PathStatus::Invalid;
    return status_;
}

// Also 0 with no destination or one still pending, so 0 alone does not mean the agent is there;
// arrived() tells.
float NavAgent::remaining_distance() const {
    if (!has_destination_ || arrived_) return 0.0f;
    settle_remaining();
    return remaining_;
}

bool NavAgent::arrived() const {
    return has_destination_ && arrived_;
}

glm::vec3 NavAgent::velocity() const {
    Navigation* nav = navigation();
    if (slot_ < 0 || !nav || !nav->live_crowd()) return glm::vec3(0.0f);
    return nav->live_crowd()->velocity(slot_);
}

void NavAgent::before_step(Navigation& nav) {
    if (slot_ >= 0 && glm::length(object().position() - written_) > kMovedBy) {
        // Placed elsewhere by code: start again from there, towards the same point.
        settle_remaining();
        nav.crowd()->remove(slot_);
        slot_ = -1;
        // An agent that had arrived is placed again at its new spot but not sent walking.
        if (has_destination_ && !arrived_) pending_ = true;
    }
    // Placing comes before planning, as a path starts from the agent's slot. An agent that found
    // no ground tries again here at each step.
    if (slot_ < 0) place(nav);
    if (pending_) plan(nav);
}

void NavAgent::after_step(Navigation& nav, float seconds) {
    if (slot_ < 0) return;
    NavCrowd& crowd = *nav.crowd();
    Object& o = object();
    o.set_position(crowd.position(slot_) + glm::vec3(0.0f, base_offset_, 0.0f));
    // Read back from the object rather than taken from the sum above, so rounding in the object's
    // transform is not mistaken for a move by other code.
    written_ = o.position();

    const glm::vec3 v = crowd.velocity(slot_);
    // Horizontal speed, compared squared to spare a root. Near standstill the direction is mostly
    // noise and would make the object twitch.
    if (v.x * v.x + v.z * v.z > kTurnSpeed * kTurnSpeed) {
        const glm::vec3 f = o.forward();
        // Headings are measured from +z towards +x: motion along +x gives 90 degrees.
        const float want = std::atan2(v.x, v.z);
        const float now = std::atan2(f.x, f.z);
        // Wraps the difference to the shorter way round: from 170 to -170 degrees is -340, which
        // becomes 20.
        float turn = std::remainder(want - now, 2.0f * kPi) * 180.0f / kPi;
        // At 360 degrees per second and a step of 1/60 s this is 6 degrees, so a turn of 20 takes
        // four steps.
        const float most = angular_speed_ * seconds;
        turn = std::clamp(turn, -most, most);
        if (std::abs(turn) > 1e-4f) o.rotate_around_axis({0.0f, 1.0f, 0.0f}, turn);
    }

    // Until the crowd has the whole way its corridor may stop short: the planned length holds.
    if (!(has_destination_ && !arrived_ && crowd.path_ready(slot_))) {
        // Right after plan() nothing is due, so this leaves the planned length alone; a
        // measurement owed from an earlier step is made now.
        settle_remaining();
    } else {
        const float reach = std::max(stopping_distance_, kArriveTolerance);
        // The way along the corridor is never shorter than the straight line: further off than
        // the reach it cannot have arrived, and its length waits until someone reads it.
        const glm::vec3 off = crowd.position(slot_) - target_;
        remaining_due_ = glm::dot(off, off) > reach * reach;
        // Near in a straight line is not yet arrived: with a reach of 0.5, a target 0.4 m off
        // behind a wall may be 1.2 m along the corridor, and the agent walks on.
        if (!remaining_due_) {
            remaining_ = crowd.remaining(slot_, target_);
            if (remaining_ <= reach) {
                arrived_ = true;
                crowd.stop(slot_);
            }
        }
    }
}

// Negative values become 0, and so does NaN because 0 is the first argument of max. The value is
// stored even without a slot; place() hands it over when the agent joins.
void NavAgent::set_speed(float metres_per_second) {
    params_.speed = std::max(0.0f, metres_per_second);
    Navigation* nav = navigation();
    if (nav && slot_ >= 0 && nav->live_crowd()) nav->live_crowd()->set_params(slot_, params_);
}

// Read by plan() and after_step(), so a change counts from the next step. An agent that has
// arrived stays so if the distance shrinks.
void NavAgent::set_stopping_distance(float metres) {
    stopping_distance_ = std::max(0.0f, metres);
}

// The bound property uses this form, which refuses a bad value with a message where set_speed()
// would clamp it.
bool NavAgent::checked_speed(float v, std::string& error) {
    if (!in_range(v, 0.0f, 100.0f, error)) return false;
    set_speed(v);
    return true;
}

bool NavAgent::checked_stopping_distance(float v, std::string& error) {
    if (!in_range(v, 0.0f, 100.0f, error)) return false;
    set_stopping_distance(v);
    return true;
}

bool NavAgent::set_acceleration(float a, std::string& error) {
    if (!in_range(a, 0.0f, 1000.0f, error)) return false;
    params_.acceleration = a;
    set_speed(params_.speed);  // hands the crowd the new settings
    return true;
}

bool NavAgent::set_angular_speed(float degrees, std::string& error) {
    if (!in_range(degrees, 0.0f, 100000.0f, error)) return false;
    // Not part of params_: the turning is done in after_step(), so the crowd need not be told.
    angular_speed_ = degrees;
    return true;
}

bool NavAgent::set_radius(float m, std::string& error) {
    if (!in_range(m, 0.01f, 5.0f, error)) return false;
    params_.radius = m;
    // Called for its side effect: it passes the whole of params_ on to the crowd.
    set_speed(params_.speed);
    return true;
}

bool NavAgent::set_height(float m, std::string& error) {
    if (!in_range(m, 0.05f, 10.0f, error)) return false;
    params_.height = m;
    set_speed(params_.speed);
    return true;
}

std::string NavAgent::status_name() const {
    // Goes through path_status(), not status_, so that a failed placement shows in the text too.
    switch (path_status()) {
        case PathStatus::None:
            return "None";
        case PathStatus::Complete:
            return "Complete";
        case PathStatus::Partial:
            return "Partial";
        case PathStatus::Invalid:
            return "Invalid";
    }
    return "None";
}

// Settings with limits are bound through setters that can report an error; the entries from
// path_status to on_mesh have no setter.
void NavAgent::bind(ClassBinder<NavAgent>& b) {
    b.checked_property("speed", &NavAgent::speed, &NavAgent::checked_speed)
        .checked_property("acceleration", &NavAgent::acceleration, &NavAgent::set_acceleration)
        .checked_property("angular_speed", &NavAgent::angular_speed, &NavAgent::set_angular_speed)
        .checked_property("stopping_distance", &NavAgent::stopping_distance,
                          &NavAgent::checked_stopping_distance)
        .checked_property("radius", &NavAgent::radius, &NavAgent::set_radius)
        .checked_property("height", &NavAgent::height, &NavAgent::set_height)
        .property("base_offset", &NavAgent::base_offset, &NavAgent::set_base_offset)
        .property("destination", &NavAgent::destination, &NavAgent::set_destination_field)
        .property("path_status", &NavAgent::status_name)
        .property("remaining_distance", &NavAgent::remaining_distance)
        .property("arrived", &NavAgent::arrived)
        .property("velocity", &NavAgent::velocity)
        .property("path_end", &NavAgent::path_end)
        .property("on_mesh", &NavAgent::on_mesh)
        .method("set_destination", &NavAgent::set_destination_field)
        .method("stop", &NavAgent::stop);
}

}  // namespace engine
