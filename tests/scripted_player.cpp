// The moves are what a finger does on the stick and the buttons, in runner lines; reads go
// through the runner's queries, so a player sees the level as a test does.
#include "scripted_player.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/engine.h"

namespace play {

using nlohmann::json;

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kTurnRate = 90.0f;  // degrees a second at full stick (the level's joystick)
}  // namespace

// A stream writes six significant digits by default, so a third of a second goes into the script
// as 0.333333.
std::string num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The remainder keeps its sign and lies between -360 and 360, so one correction is enough: 350
// becomes -10 and -270 becomes 90. Both 180 and -180 can come back.
float wrap(float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg > 180.0f) deg -= 360.0f;
    if (deg < -180.0f) deg += 360.0f;
    return deg;
}

// With x before z, zero degrees points along +z and 90 along +x, which matches heading(). Height
// is ignored, and two equal points give 0.
float towards(glm::vec3 from, glm::vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * 180.0f / kPi;
}

float flat(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The streams must be the ones the runner writes to, because ok() reads its answers from them.
// Without an engine there is no planner, and go() refuses to walk.
ScriptedPlayer::ScriptedPlayer(runner::ScriptRunner& runner, std::ostringstream& out,
                               std::ostringstream& err)
    : runner_(runner), out_(out), err_(err) {}

ScriptedPlayer::ScriptedPlayer(engine::Engine& engine, runner::ScriptRunner& runner,
                               std::ostringstream& out, std::ostringstream& err)
    : ScriptedPlayer(runner, out, err) {
    planner_ = std::make_unique<WalkPlanner>(engine.physics());
}

ScriptedPlayer::~ScriptedPlayer() = default;

// All moves and queries pass through here. Both streams are emptied first, so what is read
// afterwards belongs to this script alone. When the script fails, the caller's list keeps its old
// contents.
bool ScriptedPlayer::ok(const std::string& script, std::vector<std::string>* printed) {
    out_.str("");
    err_.str("");
    std::istringstream in(script);
    if (runner_.run(in) != 0) return fail(err_.str() + " in: " + script);
    if (printed) {
        printed->clear();
        std::istringstream lines(out_.str());
        for (std::string l; std::getline(lines, l);)
            printed->push_back(l);
    }
    return true;
}

// A failed or silent query gives a JSON null. Callers test the type before reading, and that is
// how where(), heading() and counter() arrive at their fallback values.
json ScriptedPlayer::get(const std::string& target) {
    std::vector<std::string> lines;
    if (!ok("get " + target, &lines) || lines.empty()) return json();
    return json::parse(lines[0]);
}

std::vector<std::string> ScriptedPlayer::targets(const std::string& query) {
    std::vector<std::string> lines;
    if (!ok(query, &lines) || lines.empty()) return {};
    return json::parse(lines[0]).get<std::vector<std::string>>();
}

int ScriptedPlayer::reward() {
    // Before the end the line shows the points so far, which no level has paid.
    if (!shown("UIRoot/EndScreen")) {
        fail("no end screen to read the reward line of");
        return -1;
    }
    std::vector<std::string> lines;
    if (!ok("text UIRoot/EndScreen/Panel/RewardLine", &lines) || lines.empty()) return -1;
    const json line = json::parse(lines[0]);
    if (!line.is_string()) return -1;
    // The line ends with the points: its caption is in the player's language.
    const std::string text = line.get<std::string>();
    // Only the part after the last space is read, so "Points: 120" gives 120. Without a space the
    // whole text is tried, and stoi throws if no number begins there.
    const size_t space = text.rfind(' ');
    try {
        return std::stoi(text.substr(space == std::string::npos ? 0 : space + 1));
    } catch (const std::exception&) {
        fail("no points in the reward line \"" + text + "\"");
        return -1;
    }
}

std::string ScriptedPlayer::next_level() {
    std::vector<std::string> lines;
    // The click, the wait and the query share one script. The scene's name is printed last, so it
    // is taken from the back of the output.
    if (!ok("click UIRoot/EndScreen/Panel/NextLevelButton\nrun 2\nscene", &lines) || lines.empty())
        return "";
    const json scene = json::parse(lines.back());
    return scene.is_string() ? scene.get<std::string>() : "";
}

glm::vec3 ScriptedPlayer::where(const std::string& target) {
    const json p = get(target + ".position");
    if (!p.is_array()) return glm::vec3(0.0f);
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

float ScriptedPlayer::heading() {
    const json q = get("Pet.rotation");  // x, y, z, w; the body turns only about up
    if (!q.is_array()) return 0;
    // For a turn about y alone, y and w are the sine and cosine of half the angle, so 0.7071 for
    // both gives 90. The same rotation with both signs flipped gives -270, which wrap brings back
    // to 90.
    return wrap(2.0f * std::atan2(q[1].get<float>(), q[3].get<float>()) * 180.0f / kPi);
}

int ScriptedPlayer::counter(const std::string& name) {
    const json v = get("#Player.kockaskript." + name);
    return v.is_number() ? v.get<int>() : -1;
}

bool ScriptedPlayer::flag(const std::string& name) {
    return get("#Player.kockaskript." + name) == true;
}

bool ScriptedPlayer::shown(const std::string& target) {
    std::vector<std::string> lines;
    return ok("shown " + target, &lines) && !lines.empty() && lines[0] == "true";
}

// The axes keep their values after the run, so the next script goes on with the stick held until
// another drive or let_go changes it.
bool ScriptedPlayer::drive(float turn, float speed, float seconds) {
    return ok("input axis Horizontal " + num(turn) + "\ninput axis Vertical " + num(speed) +
              "\nrun " + num(seconds));
}

bool ScriptedPlayer::let_go(int frames) {
    return ok("input axis Horizontal 0\ninput axis Vertical 0\nframes " + std::to_string(frames));
}

bool ScriptedPlayer::turn_to(glm::vec3 target) {
    for (int i = 0; i < 40; ++i) {
        const float err = wrap(towards(pet(), target) - heading());
        if (std::fabs(err) < 4.0f) break;
        // The stick eases off within 20 degrees, and the time is what full stick would need. At 10
        // degrees that is half stick for at most 0.11 seconds, about 5 degrees, so the turn closes
        // in without overshooting.
        if (!drive(std::clamp(err / 20.0f, -1.0f, 1.0f), 0,
                   std::min(kTick, std::fabs(err) / 90.0f)))
            return false;
    }
    return ok("input axis Horizontal 0\nframes 1");
}

bool ScriptedPlayer::turn_to_heading(float target) {
    const float delta = wrap(target - heading());
    // One measured turn at full stick with no correction on the way: 45 degrees take half a
    // second. Anything under 0.02 seconds, 1.8 degrees, is left alone.
    const float seconds = std::fabs(delta) / kTurnRate;
    if (seconds < 0.02f) return true;
    return ok(std::string("input axis Horizontal ") + (delta > 0 ? "1" : "-1") + "\nrun " +
              num(seconds) + "\ninput axis Horizontal 0\nframes 1");
}

bool ScriptedPlayer::follow(const std::vector<glm::vec3>& route) {
    // The first point of the route is where the walk starts, so steering begins with the second.
    // Points in between count as passed within 0.45, but the last one needs 0.2.
    size_t next = 1;
    glm::vec3 last = pet();
    float still = 0.0f;
    for (int tick = 0; next < route.size() && tick < 600; ++tick) {
        const glm::vec3 p = pet();
        while (next + 1 < route.size() && flat(p, route[next]) < 0.45f)
            ++next;
        if (next + 1 == route.size() && flat(p, route[next]) < 0.2f) break;
        // Aim a little along the route, and look further on to slow before bends.
        size_t aim = next;
        while (aim + 1 < route.size() && flat(p, route[aim]) < 0.6f)
            ++aim;
        size_t far = aim;
        while (far + 1 < route.size() && flat(p, route[far]) < 1.8f)
            ++far;
        const float h = heading();
        const float err = wrap(towards(p, route[aim]) - h);
        const float bend = std::fabs(wrap(towards(p, route[far]) - h));
        float v = 0.0f;
        // Full speed needs a straight way ahead and more than 1.5 left to go. Facing 10 degrees
        // off with a 30 degree bend coming gives half speed; 60 degrees off means turning on the
        // spot.
        if (std::fabs(err) < 15.0f && bend < 15.0f && flat(p, route.back()) > 1.5f)
            v = 1.0f;
        else if (std::fabs(err) < 50.0f)
            v = 0.5f;
        if (!drive(std::clamp(err / 25.0f, -1.0f, 1.0f), v, kTick)) return false;
        if (ended()) break;
        // Only ticks with the stick pushed forward count as being held up, since turning on the
        // spot does not move the pet either. One tick with real movement sets the time back to
        // zero.
        still = flat(p, last) < 0.02f && v > 0 ? still + kTick : 0.0f;
        last = p;
        if (still > 1.5f) break;  // held up (a mouse, a shopper, a pushed chair): plan again
    }
    return let_go(2);
}

bool ScriptedPlayer::go(const std::function<bool(glm::vec3)>& goal, glm::vec3 aim, float slack) {
    if (!planner_) return fail("this player plans no walks");
    // follow() also returns true when it breaks off, so arrival is judged here and a new route is
    // planned from wherever the pet now stands. After four rounds the result is true without
    // arrival, so callers check the effect they wanted.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const glm::vec3 from = pet();
        if (goal(from)) return true;
        const std::vector<glm::vec3> route = planner_->route(from, goal, aim);
        if (route.empty()) return false;
        if (!follow(route)) return false;
        if (ended() || goal(pet()) || flat(pet(), route.back()) < slack) return true;
    }
    return true;
}

bool ScriptedPlayer::jump(float charge, float stick, float flight, float settle) {
    // The stick is pushed before the key is released, with no time run between, so the forward
    // input is already there when the charge ends.
    return ok("input key space down\nrun " + num(charge) + "\ninput axis Vertical " + num(stick) +
              "\ninput key space up\nrun " + num(flight) + "\ninput axis Vertical 0\nrun " +
              num(settle));
}

bool ScriptedPlayer::press(const std::string& button, float seconds) {
    return ok("click " + button + "\nrun " + num(seconds));
}

bool ScriptedPlayer::press_against(glm::vec3 target, const std::string& button) {
    // The first try walks up to the target and later ones jump at it. If the button never appears
    // the result is still true and nothing is pressed; false means that a script failed.
    for (int attempt = 0; attempt < 3 && !shown(button); ++attempt) {
        if (!turn_to(target)) return false;
        if (attempt == 0 && !ok("input axis Vertical 0.5\nrun 0.6\ninput axis Vertical 0\nrun 0.2"))
            return false;
        if (attempt > 0 && !jump(0.3f, 0.6f, 0.6f, 0.8f)) return false;
    }
    if (!shown(button)) return true;
    return press(button);
}

// Time runs before the condition is asked, so at least one step passes. With a step of 0.5 and 10
// steps it gives up after 5 seconds, without recording a failure itself.
bool ScriptedPlayer::wait_for(const std::function<bool()>& done, float step, int steps) {
    for (int i = 0; i < steps; ++i) {
        if (!ok("run " + num(step))) return false;
        if (done()) return true;
    }
    return false;
}

bool ScriptedPlayer::close_in(const std::function<glm::vec3()>& target, const Approach& how,
                              const std::function<bool()>& done) {
    for (int tick = 0; tick < how.ticks && !done(); ++tick) {
        // The target is asked for anew each tick, as it may be moving. The pet goes forward only
        // while it faces the target within the cone and is not yet close; otherwise it just turns.
        const glm::vec3 p = pet(), t = target();
        if (flat(p, t) > how.gone) break;
        const float err = wrap(towards(p, t) - heading());
        const float v = std::fabs(err) < how.cone && flat(p, t) > how.close ? how.speed : 0.0f;
        if (!drive(std::clamp(err / 20.0f, -1.0f, 1.0f), v, kTick)) return false;
        if (flat(p, t) > how.lost) break;
    }
    return true;
}

// The message lists the targets tried at least the given number of times and then the counters as
// name=value, where -1 stands for one that could not be read.
bool ScriptedPlayer::check_ended(const std::map<std::string, int>& tries, int most,
                                 std::initializer_list<const char*> counters) {
    if (ended()) return true;
    std::string left;
    for (const auto& [t, n] : tries)
        if (n >= most) left += " " + t;
    for (const char* c : counters)
        left += std::string(" ") + c + "=" + std::to_string(counter(c));
    return fail("the level did not end; given up on:" + left);
}

}  // namespace play
