// The standing state.
#include "engine/behaviour/idle_state.h"

namespace engine {

void IdleState::enter(BehaviourMachine& machine) {
    stand(machine);
    BehaviourState::enter(machine);
}

}  // namespace engine
