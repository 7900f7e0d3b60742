// GardenPlayer: plays the garden through the runner the way a player would: walks up to each
// food, jumps at the balloons, pushes the pool's balls in, turns with the stick to face each
// slide and runs up it pushing its ball down the chute, bounces on the trampolines and rides
// the carousel, until every garden quest is done. Shared by the whole-level test and the
// headless speed benchmark.
#pragma once

#include <sstream>
#include <string>

#include "scripted_player.h"

namespace play {

class GardenPlayer : public ScriptedPlayer {
  public:
    GardenPlayer(runner::ScriptRunner& runner, std::ostringstream& out, std::ostringstream& err)
        : ScriptedPlayer(runner, out, err) {}
    // As every player is made; it plans no walks.
    GardenPlayer(engine::Engine&, runner::ScriptRunner& runner, std::ostringstream& out,
                 std::ostringstream& err)
        : GardenPlayer(runner, out, err) {}

    // Plays "dum1MPZahrada" from its loading on; false with the first thing that went wrong.
    bool play() { return ok("load dum1MPZahrada") && play_loaded(); }
    bool play_loaded();

  private:
    // Stands the pet at x, z facing `heading` (degrees about up, 0 along +z).
    bool stand(float x, float z, float heading);
    bool walk(float seconds);
    bool eat_everything();
    bool pop_balloons();
    bool fill_the_pool();
    bool slide_the_balls();
    bool bounce();
    bool ride_the_carousel();
};

}  // namespace play
