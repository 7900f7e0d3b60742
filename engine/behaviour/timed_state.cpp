// The play-then-move-on state.
#include "engine/behaviour/timed_state.h"

namespace engine {

// Entry calls stand before the base entry; the check demands both a duration and a successor
// before running the base's own.
void TimedState::enter(BehaviourMachine& machine) {
    stand(machine);
    BehaviourState::enter(machine);
}

bool TimedState::check(std::string& error) const {
    if (then().empty() || seconds() <= 0.0f) {
        error = "a timed state needs seconds above 0 and then";
        return false;
    }
    return BehaviourState::check(error);
}

}  // namespace engine
