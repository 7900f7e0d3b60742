// TimedState ("timed"): plays its clip standing for `seconds`, then goes to `then`; both are
// required, so a scene cannot leave a figure stuck in it.
#pragma once

#include <string>

#include "engine/behaviour/behaviour_state.h"

namespace engine {

class TimedState : public BehaviourState {
  public:
    void enter(BehaviourMachine& machine) override;
    bool check(std::string& error) const override;
};

}  // namespace engine
