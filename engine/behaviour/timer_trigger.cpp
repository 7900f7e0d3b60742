// The time-in-state trigger.
#include "engine/behaviour/timer_trigger.h"

#include "engine/behaviour/behaviour_machine.h"
#include "engine/behaviour/behaviour_option.h"

namespace engine {

// Answers by comparing the machine's own time in state with a configured threshold, so the trigger
// keeps no clock.
bool TimerTrigger::set_option(std::string_view key, std::string_view value,
                              std::string& error) {
    if (key == "seconds") return behaviour_option::number(key, value, 0.0f, seconds_, error);
    return BehaviourTrigger::set_option(key, value, error);
}

bool TimerTrigger::check(std::string& error) const {
    // The field starts at -1, so a negative value means no duration was set; 0 passes.
    if (seconds_ < 0.0f) {
        error = "trigger \"Timer\" needs seconds";
        return false;
    }
    return true;
}

bool TimerTrigger::evaluate(BehaviourMachine& machine) {
    return machine.time_in_state() >= seconds_;
}

}  // namespace engine
