// MarketPlayer: plays the supermarket through the runner as a player would, with the stick, the
// jump and the open button only: it walks routes a WalkPlanner finds between the shelves to the
// fallen goods, trash cans, queue poles, chickens and mice and runs into them, knocks the
// billboards over into their zones and the televisions off their stands, and raids the
// registers last, until the level ends.
// Shared by the whole-level run and the headless speed benchmark.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "app/runner/script_runner.h"
#include "level_player.h"
#include "walk_planner.h"

namespace engine {
class Engine;
}

namespace play {

class MarketPlayer {
  public:
    MarketPlayer(engine::Engine& engine, runner::ScriptRunner& runner, std::ostringstream& out,
                 std::ostringstream& err);

    // Loads "market" and plays it to its end screen; false with the first thing that went
    // wrong.
    bool play() { return io_.ok("load market") && play_loaded(); }
    bool play_loaded();
    const std::string& failure() const { return failure_.empty() ? io_.failure() : failure_; }
    // The runner plumbing (script lines, reads), shared with the houses' player.
    LevelPlayer& io() { return io_; }

  private:
    glm::vec3 where(const std::string& target);
    glm::vec3 pet() { return where("#Player"); }
    float heading();
    bool ended();
    int counter(const std::string& name);
    bool done(const std::string& flag);
    bool shown(const std::string& target);
    // Steps along a route to where `goal` holds; false when there is no way there.
    bool go(const std::function<bool(glm::vec3)>& goal, glm::vec3 aim);
    bool follow(const std::vector<glm::vec3>& route);
    bool step_off(int attempt);
    bool turn_to(glm::vec3 target);
    // Runs into `thing` (a body or a trigger on the floor) until its tag is no longer `tag`.
    bool bump(const std::string& thing, const std::string& tag);
    bool chase(const std::string& mouse);
    bool topple(const std::string& billboard);
    // Jumps at something that breaks when it falls (a television) until it has.
    bool knock_off(const std::string& thing);
    bool raid(const std::string& till);
    bool fail(std::string why) {
        if (failure_.empty()) failure_ = std::move(why);
        return false;
    }

    LevelPlayer io_;
    WalkPlanner planner_;
    std::string failure_;
};

}  // namespace play
