// Handing the patrol state its route.
#include "game/props/set_patrol_points.h"

#include "engine/behaviour/behaviour_machine.h"
#include "engine/core/object.h"

namespace game {

void SetPatrolPoints::bind(engine::ClassBinder<SetPatrolPoints>& b) {
    b.field("patrolPoints", &SetPatrolPoints::patrolPoints);
}

// Without a BehaviourMachine on the same object nothing happens. The result of get() is passed on
// untested, so the machine is also told when no route resolves.
void SetPatrolPoints::awake() {
    if (auto* machine = object().get_component<engine::BehaviourMachine>())
        machine->set_patrol_points(patrolPoints.get());
}

}  // namespace game
