// The random trigger: a Poisson process, so the rate holds at any evaluation cadence.
#include "engine/behaviour/chance_trigger.h"

#include <cmath>

#include "engine/behaviour/behaviour_machine.h"
#include "engine/behaviour/behaviour_option.h"
#include "engine/core/random.h"
#include "engine/core/services.h"

namespace engine {

// Fires at random at an average rate, drawing one random number per evaluation.
bool ChanceTrigger::set_option(std::string_view key, std::string_view value,
                               std::string& error) {
    if (key == "per_second")
        return behaviour_option::number(key, value, 0.0f, per_second_, error);
    return BehaviourTrigger::set_option(key, value, error);
}

bool ChanceTrigger::check(std::string& error) const {
    // The field starts at -1, so this catches an option never given; per_second=0 passes but does
    // not fire.
    if (per_second_ < 0.0f) {
        error = "trigger \"Chance\" needs per_second";
        return false;
    }
    return true;
}

bool ChanceTrigger::evaluate(BehaviourMachine& machine) {
    const float step = machine.evaluation_step();
    if (step <= 0.0f || per_second_ <= 0.0f) return false;
    // The chance of at least one event within the step. At per_second=2 a step of 0.5 s gives 1 -
    // e^-1, about 0.63; two steps of 0.25 s at about 0.39 each add up to the same.
    const float p = 1.0f - std::exp(-per_second_ * step);
    return machine.services().random().value() < p;
}

}  // namespace engine
