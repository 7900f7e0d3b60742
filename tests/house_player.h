// HousePlayer: plays the first house through the runner the way a player would (walk up to
// each thing, press the scratch button, jump at the vases) until every house quest is done.
// Shared by the whole-level test and the headless speed benchmark.
#pragma once

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scripted_player.h"

namespace play {

class HousePlayer : public ScriptedPlayer {
  public:
    HousePlayer(runner::ScriptRunner& runner, std::ostringstream& out, std::ostringstream& err)
        : ScriptedPlayer(runner, out, err) {}
    // As every player is made; it plans no walks.
    HousePlayer(engine::Engine&, runner::ScriptRunner& runner, std::ostringstream& out,
                std::ostringstream& err)
        : HousePlayer(runner, out, err) {}

    // Plays "dum1" from its loading on; false with the first thing that went wrong.
    bool play() { return ok("load dum1") && play_loaded(); }
    // Plays the "dum1" that is already running (loaded from the menu's level button, say) to
    // its end screen.
    bool play_loaded();

  private:
    static std::string xyz(const nlohmann::json& p, float dx = 0, float dy = 0, float dz = 0);
    bool scratch(const std::string& thing, float dy);
};

}  // namespace play
