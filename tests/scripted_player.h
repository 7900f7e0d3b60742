// ScriptedPlayer: what every scripted level player shares: runner lines and reads of the pet
// and its level, the moves a player makes (turn, drive, walk a planned route, jump, press a
// button, wait for a state) and the end screen's reward and next-level button.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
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

inline const std::string kScratchButton = "UIRoot/Controls/ScratchButton";
inline const std::string kOpenButton = "UIRoot/Controls/OpenButton";
constexpr float kTick = 0.1f;  // s between looks at the pet while steering

// Text of a number as the runner reads it back; degrees to -180..180; headings (degrees about
// up, 0 along +z) and flat distances between points.
std::string num(float v);
float wrap(float deg);
float towards(glm::vec3 from, glm::vec3 to);
float flat(glm::vec3 a, glm::vec3 b);

class ScriptedPlayer {
  public:
    // Without an engine the player cannot plan walks (`go` fails).
    ScriptedPlayer(runner::ScriptRunner& runner, std::ostringstream& out, std::ostringstream& err);
    ScriptedPlayer(engine::Engine& engine, runner::ScriptRunner& runner, std::ostringstream& out,
                   std::ostringstream& err);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Runs script lines; false (with `failure` set) when one cannot run.
    bool ok(const std::string& script, std::vector<std::string>* printed = nullptr);
    nlohmann::json get(const std::string& target);
    std::vector<std::string> targets(const std::string& query);
    const std::string& failure() const { return failure_; }

    // The points the end screen's reward line shows (what the level paid); -1 (and a failure)
    // while the end screen is not up or its line holds no points.
    int reward();
    // Presses the end screen's next-level button and lets the load finish: the scene then
    // running, "" when the press could not be made.
    std::string next_level();

  protected:
    glm::vec3 where(const std::string& target);
    glm::vec3 pet() { return where("#Player"); }
    float heading();  // the pet's, -180..180
    // The pet controller's fields: a number (-1 when it is none) and a flag.
    int counter(const std::string& name);
    bool flag(const std::string& name);
    bool ended() { return flag("konec"); }
    bool shown(const std::string& target);

    // The stick held at `turn` and `speed` for `seconds`; let go for `frames` frames.
    bool drive(float turn, float speed, float seconds);
    bool let_go(int frames);
    // Turns on the spot in steps until the pet faces `target`.
    bool turn_to(glm::vec3 target);
    // One turn at full stick for as long as the level's joystick takes to reach `heading`.
    bool turn_to_heading(float heading);
    // Steers along a route every tick, slower where it bends; stops at its end, when the level
    // ends or when held up.
    bool follow(const std::vector<glm::vec3>& route);
    // Walks planned routes to where `goal` holds (near enough: within `slack` of a route's
    // end); false when there is no way there.
    bool go(const std::function<bool(glm::vec3)>& goal, glm::vec3 aim, float slack);
    // Charges a jump for `charge` s, lets it go with the stick at `stick` for `flight` s, then
    // waits `settle` s with the stick let go.
    bool jump(float charge, float stick, float flight, float settle);
    // Presses an action button and waits out what it starts.
    bool press(const std::string& button, float seconds = 5.5f);
    // Up against `target` until `button` shows: the pet's nose in its side, then hops onto it;
    // then presses it. True without a press when it never shows (left for another go).
    bool press_against(glm::vec3 target, const std::string& button);
    // Runs `step` s at a time, at most `steps` times, until `done` holds; whether it did.
    bool wait_for(const std::function<bool()>& done, float step, int steps);

    // Closing in on something by sight, steering at it each tick.
    struct Approach {
        float speed;           // stick while it is ahead
        float cone;            // deg: ahead within this
        int ticks;             // at most
        float lost = 1e9f;     // m: farther than this after a push, it got away
        float gone = 1e9f;     // m: farther than this before a push, not worth it
        float close = -1.0f;   // m: within this the pet only turns
    };
    // Steers at `target` until `done` holds, the stick still held as it was last.
    bool close_in(const std::function<glm::vec3()>& target, const Approach& how,
                  const std::function<bool()>& done);

    // Whether the level has ended; else fails naming what was given up on (the things tried
    // `most` times or more, by `tries`) and the level's quest counters.
    bool check_ended(const std::map<std::string, int>& tries, int most,
                     std::initializer_list<const char*> counters);

    WalkPlanner& planner() { return *planner_; }
    bool can_plan() const { return planner_ != nullptr; }
    bool fail(std::string why) {
        if (failure_.empty()) failure_ = std::move(why);
        return false;
    }

  private:
    runner::ScriptRunner& runner_;
    std::ostringstream& out_;
    std::ostringstream& err_;
    std::unique_ptr<WalkPlanner> planner_;
    std::string failure_;
};

}  // namespace play
