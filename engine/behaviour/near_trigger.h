// NearTrigger ("Near"): true while an object tagged `tags` is within `distance` metres of the
// figure.
#pragma once

#include <string>
#include <string_view>

#include "engine/behaviour/behaviour_trigger.h"

namespace engine {

class NearTrigger : public BehaviourTrigger {
  public:
    bool evaluate(BehaviourMachine& machine) override;
    std::string default_name() const override { return "Near"; }
    bool set_option(std::string_view key, std::string_view value, std::string& error) override;
    bool check(std::string& error) const override;

  protected:
    bool any_within(const BehaviourMachine& machine) const;

  private:
    float distance_ = -1.0f;
};

}  // namespace engine
