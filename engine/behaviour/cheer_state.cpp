// The cheering state.
#include "engine/behaviour/cheer_state.h"

namespace engine {

void CheerState::enter(BehaviourMachine& machine) {
    stand(machine);
    BehaviourState::enter(machine);
}

}  // namespace engine
