// InSameLayerTrigger ("In Same Layer"): holds while an object with the trigger's tags stands
// on the figure's own layer; never with none about.
#pragma once

#include <string>

#include "engine/behaviour/behaviour_trigger.h"

namespace game {

class InSameLayerTrigger : public engine::BehaviourTrigger {
  public:
    bool evaluate(engine::BehaviourMachine& machine) override;
    std::string default_name() const override { return "In Same Layer"; }
};

}  // namespace game
