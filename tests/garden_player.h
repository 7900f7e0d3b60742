// GardenPlayer: plays the garden through the runner the way a player would: walks up to each
// food, jumps at the balloons, pushes the pool's balls in, turns with the stick to face each
// slide and runs up it pushing its ball down the chute, bounces on the trampolines and rides
// the carousel, until every garden quest is done. Shared by the whole-level test and the
// headless speed benchmark.
#pragma once

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/script_runner.h"
#include "house_player.h"

namespace play {

class GardenPlayer {
  public:
    GardenPlayer(runner::ScriptRunner& runner, std::ostringstream& out, std::ostringstream& err)
        : io_(runner, out, err) {}

    // Plays "dum1MPZahrada" from its loading on; false with the first thing that went wrong.
    bool play() { return io_.ok("load dum1MPZahrada") && play_loaded(); }
    bool play_loaded();
    const std::string& failure() const { return failure_.empty() ? io_.failure() : failure_; }
    // The runner plumbing (script lines, reads), shared with the house's player.
    HousePlayer& io() { return io_; }

  private:
    struct Spot {
        float x, z;
    };
    Spot where(const std::string& target);
    float heading();  // the pet's, degrees 0 to 360
    // Stands the pet at x, z facing `heading` (degrees about up, 0 along +z).
    bool stand(float x, float z, float heading);
    // Turns the pet with the stick until it faces `target` (degrees).
    bool turn_to(float target);
    bool walk(float seconds);
    int counter(const std::string& name);
    bool eat_everything();
    bool pop_balloons();
    bool fill_the_pool();
    bool slide_the_balls();
    bool bounce();
    bool ride_the_carousel();
    bool fail(std::string why) {
        if (failure_.empty()) failure_ = std::move(why);
        return false;
    }

    HousePlayer io_;
    std::string failure_;
};

}  // namespace play
