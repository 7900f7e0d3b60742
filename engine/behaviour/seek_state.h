// SeekState ("seek"): the figure walks towards the nearest object tagged `tags`, planning its
// way again every `replan` seconds as the target moves; with none about it stands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/behaviour_state.h"

namespace engine {

class SeekState : public BehaviourState {
  public:
    void enter(BehaviourMachine& machine) override;
    void update(BehaviourMachine& machine, float seconds) override;
    bool set_option(std::string_view key, std::string_view value, std::string& error) override;
    bool check(std::string& error) const override;

  private:
    // `fresh`: plan even when the walker already holds a way to the target.
    void plan(BehaviourMachine& machine, bool fresh);

    std::vector<std::string> tags_;
    float replan_ = 0.5f;
    float speed_ = 0.0f;  // 0: the walker's own
    float since_plan_ = 0.0f;
};

}  // namespace engine
