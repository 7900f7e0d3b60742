// ChanceTrigger ("Chance"): fires at random, on average `per_second` times a second of game
// time, whatever the machine's evaluation interval.
#pragma once

#include <string>
#include <string_view>

#include "engine/behaviour/behaviour_trigger.h"

namespace engine {

class ChanceTrigger : public BehaviourTrigger {
  public:
    bool evaluate(BehaviourMachine& machine) override;
    std::string default_name() const override { return "Chance"; }
    bool set_option(std::string_view key, std::string_view value, std::string& error) override;
    bool check(std::string& error) const override;

  private:
    float per_second_ = -1.0f;
};

}  // namespace engine
