// TriggerSkeleton ("Skeleton"): a trigger that always holds, for transitions a figure takes
// at the first look.
#pragma once

#include <string>

#include "engine/behaviour/behaviour_trigger.h"

namespace game {

class TriggerSkeleton : public engine::BehaviourTrigger {
  public:
    bool evaluate(engine::BehaviourMachine&) override { return true; }
    std::string default_name() const override { return "Skeleton"; }
};

}  // namespace game
