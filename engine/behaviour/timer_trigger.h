// TimerTrigger ("Timer"): true once the machine has been `seconds` in its current state.
#pragma once

#include <string>
#include <string_view>

#include "engine/behaviour/behaviour_trigger.h"

namespace engine {

class TimerTrigger : public BehaviourTrigger {
  public:
    bool evaluate(BehaviourMachine& machine) override;
    std::string default_name() const override { return "Timer"; }
    bool set_option(std::string_view key, std::string_view value, std::string& error) override;
    bool check(std::string& error) const override;

  private:
    float seconds_ = -1.0f;
};

}  // namespace engine
