// ArrivedTrigger ("Arrived"): true once the figure's walker is at its destination (never for
// a figure without a walker or without a destination).
#pragma once

#include <string>

#include "engine/behaviour/behaviour_trigger.h"

namespace engine {

class ArrivedTrigger : public BehaviourTrigger {
  public:
    bool evaluate(BehaviourMachine& machine) override;
    std::string default_name() const override { return "Arrived"; }
};

}  // namespace engine
