// The ducking state and its step away.
#include "engine/behaviour/duck_state.h"

#include <glm/geometric.hpp>

#include "engine/behaviour/behaviour_machine.h"
#include "engine/behaviour/behaviour_option.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_mover.h"

namespace engine {

// Plays a clip on the spot and, when away is above 0, sends the walker that far from the nearest
// tagged object.
bool DuckState::set_option(std::string_view key, std::string_view value, std::string& error) {
    if (key == "tags" || key == "tag") return behaviour_option::names(key, value, tags_, error);
    if (key == "away") return behaviour_option::number(key, value, 0.0f, away_, error);
    return BehaviourState::set_option(key, value, error);
}

void DuckState::enter(BehaviourMachine& machine) {
    // Must come before set_destination below, or it would cancel the step away.
    stand(machine);
    BehaviourState::enter(machine);
    NavMover* mover = machine.mover();
    if (away_ <= 0.0f || !mover) return;
    const Object& self = machine.object();
    const glm::vec3 here = self.position();
    glm::vec3 dir = -self.forward();
    if (const Object* from = machine.nearest_tagged(tags_)) dir = here - from->position();
    // Height is dropped so the step is level and its full length lies on the ground.
    dir.y = 0.0f;
    // Standing on top of what it flees: any way is away.
    if (glm::dot(dir, dir) < 1e-8f) dir = -self.forward();
    dir.y = 0.0f;
    // A figure facing straight up or down has no level direction left, and normalizing a zero
    // vector would divide by zero.
    if (glm::dot(dir, dir) < 1e-8f) dir = {0.0f, 0.0f, -1.0f};
    mover->set_destination(here + glm::normalize(dir) * away_);
}

}  // namespace engine
