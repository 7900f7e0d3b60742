// IdleState ("idle"): the figure stands where it is and plays its clip.
#pragma once

#include "engine/behaviour/behaviour_state.h"

namespace engine {

class IdleState : public BehaviourState {
  public:
    void enter(BehaviourMachine& machine) override;
};

}  // namespace engine
