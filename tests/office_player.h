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

#include "app/runner/script_runner.h"
#include "level_player.h"
#include "walk_planner.h"

namespace engine {
class Engine;
}

namespace play {

class OfficePlayer {
  public:
    OfficePlayer(engine::Engine& engine, runner::ScriptRunner& runner, std::ostringstream& out,
                 std::ostringstream& err);

    // Plays "kancelare" from its loading on; false with the first thing that went wrong.
    bool play() { return io_.ok("load kancelare") && play_loaded(); }
    bool play_loaded();
    const std::string& failure() const { return failure_.empty() ? io_.failure() : failure_; }
    // The runner plumbing (script lines, reads), shared with the houses' player.
    LevelPlayer& io() { return io_; }

  private:
    glm::vec3 pet();
    float heading();  // degrees, 0 along +z
    glm::vec3 where(const std::string& target);
    bool ended();
    int counter(const std::string& name);
    bool shown(const std::string& target);
    bool drive(float turn, float speed, float seconds);

    bool go(const std::function<bool(glm::vec3)>& goal, glm::vec3 aim, float slack);
    bool follow(const std::vector<glm::vec3>& route);
    bool turn_to(glm::vec3 target);
    // Up against `thing` until `button` shows, then presses it and waits out the sequence.
    bool press_at(const std::string& thing, const std::string& button);
    // A charged jump from `back` metres on the far side of `push` (a flat direction) into
    // `thing`, until it lies on the floor.
    bool knock_off(const std::string& thing, glm::vec3 push);
    bool hunt(const std::string& zone);
    bool bump(const std::string& carton);
    bool walk_into(const std::string& zone);
    bool fail(std::string why) {
        if (failure_.empty()) failure_ = std::move(why);
        return false;
    }

    LevelPlayer io_;
    WalkPlanner planner_;
    std::string last_cooler_;
    std::string failure_;
};

}  // namespace play
