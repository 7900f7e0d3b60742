// LevelPlayer: plays any house through the runner as a player would, with the stick, the jump
// and the scratch button only: it finds the quest things by the runner's queries, walks to each
// along routes a WalkPlanner finds over the level's fixed geometry (through doorways, up
// stairs), scratches carpets and armchairs, chases mice and food, and knocks vases and food
// off what they stand on with a charged jump, until the level ends. Along the way it does the
// mischief that pays: it bumps toy blocks, tramples gnomes and jumps televisions and lamps off
// their stands.
#pragma once

#include <functional>
#include <map>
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
    // Only the mischief that pays, in the level already loaded (before another player does
    // its quests).
    bool play_mischief() { return run_kinds(false); }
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
    // Whether a quest or mischief thing is still there to act on.
    using There = std::function<bool()>;
    There there(const std::string& thing, const std::string& query);
    bool chase(const std::string& thing, const There& there);
    // Jumps at it until it is gone; `must` fails the run when it still stands.
    bool knock(const std::string& thing, const There& there, bool must);
    bool button_shown();
    bool run_kinds(bool quests);
    bool check_ended();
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
    std::map<std::string, int> tries_;  // goes at each thing, by its target
};

}  // namespace play
