// The arrived-at-destination trigger.
#include "engine/behaviour/arrived_trigger.h"

#include "engine/behaviour/behaviour_machine.h"
#include "engine/navigation/nav_mover.h"

namespace engine {

// The mover is looked up on every evaluation, and a figure without one gives false before anything
// is dereferenced.
bool ArrivedTrigger::evaluate(BehaviourMachine& machine) {
    const NavMover* mover = machine.mover();
    return mover && mover->arrived();
}

}  // namespace engine
