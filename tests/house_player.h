// HousePlayer: plays the first house through the runner the way a player would (walk up to
// each thing, press the scratch button, jump at the vases) until every house quest is done.
// Shared by the whole-level test and the headless speed benchmark.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/script_runner.h"

namespace play {

class HousePlayer {
  public:
    HousePlayer(runner::ScriptRunner& runner, std::ostringstream& out, std::ostringstream& err)
        : runner_(runner), out_(out), err_(err) {}

    // Runs script lines; false (with `failure` set) when one cannot run.
    bool ok(const std::string& script, std::vector<std::string>* printed = nullptr);
    nlohmann::json get(const std::string& target);
    std::vector<std::string> targets(const std::string& query);

    // Plays "dum1" from its loading on; false with the first thing that went wrong.
    bool play() { return ok("load dum1") && play_loaded(); }
    // Plays the "dum1" that is already running (loaded from the menu's level button, say) to
    // its end screen.
    bool play_loaded();
    const std::string& failure() const { return failure_; }

  private:
    static std::string xyz(const nlohmann::json& p, float dx = 0, float dy = 0, float dz = 0);
    bool scratch(const std::string& thing, float dy);
    bool fail(std::string why) {
        if (failure_.empty()) failure_ = std::move(why);
        return false;
    }

    runner::ScriptRunner& runner_;
    std::ostringstream& out_;
    std::ostringstream& err_;
    std::string failure_;
};

}  // namespace play
