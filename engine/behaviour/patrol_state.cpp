// The patrolling state: where it heads, when a point counts as reached.
#include "engine/behaviour/patrol_state.h"

#include <glm/geometric.hpp>

#include "engine/behaviour/behaviour_machine.h"
#include "engine/behaviour/behaviour_option.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mover.h"

namespace engine {

namespace {
// Over the walker's stopping distance, on the ground: a walker stops a little short or wide
// of a point and may report arrival a frame late, so the state judges by where it stands.
constexpr float kReachSlack = 0.3f;
}  // namespace

bool PatrolState::set_option(std::string_view key, std::string_view value, std::string& error) {
    if (key == "loop") return behaviour_option::flag(key, value, loop_, error);
    if (key == "speed") return behaviour_option::number(key, value, 0.0f, speed_, error);
    if (key == "replan") {
        if (!behaviour_option::number(key, value, 0.0f, replan_, error)) return false;
        if (replan_ < 0.05f) {
            error = "option replan wants at least 0.05 seconds";
            return false;
        }
        return true;
    }
    return BehaviourState::set_option(key, value, error);
}

void PatrolState::set_route(const Object* route) {
    route_ = route ? route->id() : ObjectId{};
    point_ = 0;
}

Object* PatrolState::route() const { return World::resolve(route_); }

void PatrolState::enter(BehaviourMachine& machine) {
    BehaviourState::enter(machine);
    if (NavMover* mover = machine.mover(); mover && speed_ > 0.0f) mover->set_speed(speed_);
    head(machine);
}

void PatrolState::head(BehaviourMachine& machine) {
    since_plan_ = 0.0f;
    NavMover* mover = machine.mover();
    if (!mover) return;
    const Object* r = route();
    if (!r || r->children().empty()) {
        mover->stop();
        return;
    }
    if (point_ >= int(r->children().size())) point_ = 0;
    mover->set_destination(r->children()[std::size_t(point_)]->position());
}

void PatrolState::update(BehaviourMachine& machine, float seconds) {
    NavMover* mover = machine.mover();
    const Object* r = route();
    if (!mover || !r || r->children().empty()) return;
    const auto& points = r->children();
    if (point_ >= int(points.size())) point_ = 0;
    glm::vec3 to = points[std::size_t(point_)]->position() - machine.object().position();
    to.y = 0.0f;
    const float reach = mover->stopping_distance() + kReachSlack;
    if (glm::dot(to, to) <= reach * reach) {
        const bool last = point_ + 1 >= int(points.size());
        if (last && !loop_) {
            mover->stop();
            return;
        }
        point_ = last ? 0 : point_ + 1;
        head(machine);
        return;
    }
    since_plan_ += seconds;
    if (since_plan_ < replan_) return;
    // A walker switched off meanwhile (a figure held at its post) forgot where it went.
    if (still_heading(*mover, points[std::size_t(point_)]->position())) {
        since_plan_ = 0.0f;
        return;
    }
    head(machine);
}

}  // namespace engine
