// LevelPlayer: plays any house through the runner as a player would, with the stick, the jump
// and the scratch button only: it finds the quest things by the runner's queries, walks to each
// along routes a WalkPlanner finds over the level's fixed geometry (through doorways, up
// stairs), scratches carpets and armchairs, chases mice and food, and knocks vases and food
// off what they stand on with a charged jump, until the level ends.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "app/runner/script_runner.h"
#include "walk_planner.h"

namespace engine {
class Engine;
}

namespace play {

class LevelPlayer {
  public:
    LevelPlayer(engine::Engine& engine, runner::ScriptRunner& runner, std::ostringstream& out,
                std::ostringstream& err);

    // Loads `scene` and plays it to its end screen; false with the first thing that went
    // wrong.
    bool play(const std::string& scene) { return ok("load " + scene) && play_loaded(); }
    bool play_loaded();
    const std::string& failure() const { return failure_; }

    bool ok(const std::string& script, std::vector<std::string>* printed = nullptr);
    nlohmann::json get(const std::string& target);
    std::vector<std::string> targets(const std::string& query);

  private:
    glm::vec3 pet();
    float heading();
    glm::vec3 where(const std::string& target);
    bool ended();
    // Walks along a route to where `goal` holds; false when there is no way there.
    bool go(const std::function<bool(glm::vec3)>& goal, glm::vec3 aim, float slack);
    bool follow(const std::vector<glm::vec3>& route);
    bool turn_to(glm::vec3 target);
    bool scratch_at(const std::string& thing, bool solid);
    bool chase(const std::string& thing, bool by_tag);
    bool knock(const std::string& thing, bool by_tag);
    bool button_shown();
    bool fail(std::string why) {
        if (failure_.empty()) failure_ = std::move(why);
        return false;
    }

    engine::Engine& engine_;
    runner::ScriptRunner& runner_;
    std::ostringstream& out_;
    std::ostringstream& err_;
    WalkPlanner planner_;
    std::string failure_;
};

}  // namespace play
