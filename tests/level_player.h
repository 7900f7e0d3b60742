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

#include <glm/vec3.hpp>

#include "scripted_player.h"

namespace play {

class LevelPlayer : public ScriptedPlayer {
  public:
    LevelPlayer(engine::Engine& engine, runner::ScriptRunner& runner, std::ostringstream& out,
                std::ostringstream& err)
        : ScriptedPlayer(engine, runner, out, err) {}

    // Loads `scene` and plays it to its end screen; false with the first thing that went
    // wrong.
    bool play(const std::string& scene) { return ok("load " + scene) && play_loaded(); }
    bool play_loaded();
    // Only the mischief that pays, in the level already loaded (before another player does
    // its quests).
    bool play_mischief() { return run_kinds(false); }

  private:
    bool scratch_at(const std::string& thing, bool solid);
    // Whether a quest or mischief thing is still there to act on.
    using There = std::function<bool()>;
    There there(const std::string& thing, const std::string& query);
    bool chase(const std::string& thing, const There& there);
    // Jumps at it until it is gone; `must` fails the run when it still stands.
    bool knock(const std::string& thing, const There& there, bool must);
    bool run_kinds(bool quests);

    std::map<std::string, int> tries_;  // goes at each thing, by its target
};

}  // namespace play
