// FarTrigger ("Far"): true while no object tagged `tags` is within `distance` metres of the
// figure (none about at all counts as far).
#pragma once

#include <string>

#include "engine/behaviour/near_trigger.h"

namespace engine {

class FarTrigger : public NearTrigger {
  public:
    bool evaluate(BehaviourMachine& machine) override { return !any_within(machine); }
    std::string default_name() const override { return "Far"; }
};

}  // namespace engine
