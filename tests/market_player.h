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

#include <glm/vec3.hpp>

#include "scripted_player.h"

namespace play {

class MarketPlayer : public ScriptedPlayer {
  public:
    MarketPlayer(engine::Engine& engine, runner::ScriptRunner& runner, std::ostringstream& out,
                 std::ostringstream& err)
        : ScriptedPlayer(engine, runner, out, err) {}

    // Loads "market" and plays it to its end screen; false with the first thing that went
    // wrong.
    bool play() { return ok("load market") && play_loaded(); }
    bool play_loaded();

  private:
    // Steps along a route to where `goal` holds; false when there is no way there.
    bool go(const std::function<bool(glm::vec3)>& goal, glm::vec3 aim);
    bool step_off(int attempt);
    // Runs into `thing` (a body or a trigger on the floor) until its tag is no longer `tag`.
    bool bump(const std::string& thing, const std::string& tag);
    bool chase(const std::string& mouse);
    bool topple(const std::string& billboard);
    // Jumps at something that breaks when it falls (a television) until it has.
    bool knock_off(const std::string& thing);
    bool raid(const std::string& till);
};

}  // namespace play
