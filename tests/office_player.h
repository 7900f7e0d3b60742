// OfficePlayer: plays the offices, "kancelare", through the runner as a player would, with the
// stick, the jump and the scratch and open buttons only: it walks along WalkPlanner routes to
// the nearest thing still to do, opens the water coolers (going to another one between
// openings), hunts the spiders bite by bite, jumps the monitors and the television off what
// they stand on, scratches the printers and armchairs, bumps the cartons and walks into the
// warehouse fires, until the level ends. Shared by the catalogue run and the speed benchmark.
#pragma once

#include <functional>
#include <sstream>
#include <string>

#include <glm/vec3.hpp>

#include "scripted_player.h"

namespace play {

class OfficePlayer : public ScriptedPlayer {
  public:
    OfficePlayer(engine::Engine& engine, runner::ScriptRunner& runner, std::ostringstream& out,
                 std::ostringstream& err)
        : ScriptedPlayer(engine, runner, out, err) {}

    // Plays "kancelare" from its loading on; false with the first thing that went wrong.
    bool play() { return ok("load kancelare") && play_loaded(); }
    bool play_loaded();

  private:
    // Up against `thing` until `button` shows, then presses it and waits out the sequence.
    bool press_at(const std::string& thing, const std::string& button);
    // A charged jump from `back` metres on the far side of `push` (a flat direction) into
    // `thing`, until it lies on the floor.
    bool knock_off(const std::string& thing, glm::vec3 push);
    bool hunt(const std::string& zone);
    bool bump(const std::string& carton);
    bool walk_into(const std::string& zone);

    std::string last_cooler_;
};

}  // namespace play
