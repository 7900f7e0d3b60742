// DuckState ("duck", "flee"): the figure plays its clip (ducking, cowering) and, with `away`
// metres, steps that far from the nearest object tagged `tags` (backwards without tags or
// when none is found).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/behaviour_state.h"

namespace engine {

class DuckState : public BehaviourState {
  public:
    void enter(BehaviourMachine& machine) override;
    bool set_option(std::string_view key, std::string_view value, std::string& error) override;

  private:
    std::vector<std::string> tags_;
    float away_ = 0.0f;
};

}  // namespace engine
