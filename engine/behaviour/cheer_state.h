// CheerState ("cheer"): the figure stops and plays its clip (a cheer, a wave), usually for
// `seconds` before `then`.
#pragma once

#include "engine/behaviour/behaviour_state.h"

namespace engine {

class CheerState : public BehaviourState {
  public:
    void enter(BehaviourMachine& machine) override;
};

}  // namespace engine
