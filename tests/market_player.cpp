// The supermarket played by steering, as the houses are: every tenth of a second the pet's place
// and heading are read and the stick turns it towards the next point of its route. What pays is
// taken first, nearest first, and the registers last, since the last quest done ends the level.
#include "market_player.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>

#include "engine/engine.h"

namespace play {

using nlohmann::json;

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kTick = 0.1f;  // s between looks at the pet

std::string num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
float wrap(float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg > 180.0f) deg -= 360.0f;
    if (deg < -180.0f) deg += 360.0f;
    return deg;
}
float towards(glm::vec3 from, glm::vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * 180.0f / kPi;
}
float flat(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
std::string place(glm::vec3 p) { return num(p.x) + " " + num(p.y) + " " + num(p.z); }
}  // namespace

MarketPlayer::MarketPlayer(engine::Engine& engine, runner::ScriptRunner& runner,
                           std::ostringstream& out, std::ostringstream& err)
    : io_(engine, runner, out, err), planner_(engine.physics()) {}

glm::vec3 MarketPlayer::where(const std::string& target) {
    const json p = io_.get(target + ".position");
    if (!p.is_array()) return glm::vec3(0.0f);
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

float MarketPlayer::heading() {
    const json q = io_.get("Pet.rotation");  // the body turns only about up
    if (!q.is_array()) return 0;
    return wrap(2.0f * std::atan2(q[1].get<float>(), q[3].get<float>()) * 180.0f / kPi);
}

bool MarketPlayer::ended() { return io_.get("#Player.kockaskript.konec") == true; }

int MarketPlayer::counter(const std::string& name) {
    const json v = io_.get("#Player.kockaskript." + name);
    return v.is_number() ? v.get<int>() : -1;
}

bool MarketPlayer::done(const std::string& flag) {
    return io_.get("#Player.kockaskript." + flag) == true;
}

bool MarketPlayer::shown(const std::string& target) {
    std::vector<std::string> lines;
    return io_.ok("shown " + target, &lines) && !lines.empty() && lines[0] == "true";
}

bool MarketPlayer::turn_to(glm::vec3 target) {
    for (int i = 0; i < 40; ++i) {
        const float err = wrap(towards(pet(), target) - heading());
        if (std::fabs(err) < 4.0f) break;
        const float h = std::clamp(err / 20.0f, -1.0f, 1.0f);
        if (!io_.ok("input axis Vertical 0\ninput axis Horizontal " + num(h) + "\nrun " +
                    num(std::min(kTick, std::fabs(err) / 90.0f))))
            return false;
    }
    return io_.ok("input axis Horizontal 0\nframes 1");
}

bool MarketPlayer::follow(const std::vector<glm::vec3>& route) {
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
        if (std::fabs(err) < 15.0f && bend < 15.0f && flat(p, route.back()) > 1.5f)
            v = 1.0f;
        else if (std::fabs(err) < 50.0f)
            v = 0.5f;
        const float turn = std::clamp(err / 25.0f, -1.0f, 1.0f);
        if (!io_.ok("input axis Horizontal " + num(turn) + "\ninput axis Vertical " + num(v) +
                    "\nrun " + num(kTick)))
            return false;
        if (ended()) break;
        still = flat(p, last) < 0.02f && v > 0 ? still + kTick : 0.0f;
        last = p;
        if (still > 1.5f) break;  // held up (a shopper in the way, a fallen can): plan again
    }
    return io_.ok("input axis Horizontal 0\ninput axis Vertical 0\nframes 2");
}

bool MarketPlayer::step_off(int attempt) {
    const std::string step = attempt % 2 == 0 ? "input axis Vertical -0.6\nrun 0.5"
                                              : "input axis Horizontal 1\nrun 0.8\n"
                                                "input axis Horizontal 0\n"
                                                "input axis Vertical 0.6\nrun 0.5";
    return io_.ok(step + "\ninput axis Horizontal 0\ninput axis Vertical 0\nframes 2");
}

bool MarketPlayer::go(const std::function<bool(glm::vec3)>& goal, glm::vec3 aim) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const glm::vec3 from = pet();
        if (goal(from)) return true;
        const std::vector<glm::vec3> route = planner_.route(from, goal, aim);
        // Caught on a counter's corner the pet neither finds a way nor gets on along one:
        // step off it (back, then round) and look again.
        if (route.empty()) {
            if (!step_off(attempt)) return false;
            continue;
        }
        if (!follow(route)) return false;
        if (ended() || goal(pet())) return true;
        if (flat(pet(), from) < 0.05f && !step_off(attempt)) return false;
    }
    return goal(pet());
}

bool MarketPlayer::bump(const std::string& thing, const std::string& tag) {
    auto there = [&] { return io_.get(thing + ".tag") == tag; };
    for (int round = 0; round < 3 && there(); ++round) {
        const glm::vec3 at = where(thing);
        // Near is enough: what lies about (a fallen pole) may keep the pet off the last steps.
        if (!go([&](glm::vec3 p) { return flat(p, at) < 0.8f; }, at) && flat(pet(), at) > 1.6f)
            return true;  // left for another go
        // Straight at it, steering as it goes, until it has counted.
        for (int tick = 0; tick < 25 && there(); ++tick) {
            const glm::vec3 p = pet(), t = where(thing);
            if (flat(p, t) > 1.8f) break;
            const float err = wrap(towards(p, t) - heading());
            const float turn = std::clamp(err / 20.0f, -1.0f, 1.0f);
            const float v = std::fabs(err) < 45.0f ? 0.8f : 0.0f;
            if (!io_.ok("input axis Horizontal " + num(turn) + "\ninput axis Vertical " +
                        num(v) + "\nrun " + num(kTick)))
                return false;
        }
        if (!io_.ok("input axis Horizontal 0\ninput axis Vertical 0\nframes 1")) return false;
    }
    return true;
}

bool MarketPlayer::chase(const std::string& mouse) {
    for (int round = 0; round < 6 && shown(mouse); ++round) {
        const glm::vec3 at = where(mouse);
        // It runs on as the pet comes: near is enough to close in by sight.
        if (flat(pet(), at) > 1.2f && !go([&](glm::vec3 p) { return flat(p, at) < 0.9f; }, at) &&
            flat(pet(), where(mouse)) > 2.0f)
            return true;  // left for another go
        for (int tick = 0; tick < 40 && shown(mouse); ++tick) {
            const glm::vec3 p = pet(), t = where(mouse);
            const float err = wrap(towards(p, t) - heading());
            const float turn = std::clamp(err / 20.0f, -1.0f, 1.0f);
            const float v = std::fabs(err) < 45.0f ? 0.55f : 0.0f;
            if (!io_.ok("input axis Horizontal " + num(turn) + "\ninput axis Vertical " +
                        num(v) + "\nrun " + num(kTick)))
                return false;
            if (flat(p, t) > 1.6f) break;
        }
        if (!io_.ok("input axis Horizontal 0\ninput axis Vertical 0\nframes 1")) return false;
    }
    return true;
}

bool MarketPlayer::topple(const std::string& billboard) {
    // Knocked away from the nearest landing zone's far side: run at it from the other side.
    glm::vec3 zone(0.0f);
    float best = 1e9f;
    const glm::vec3 at0 = where(billboard);
    for (const std::string& z : io_.targets("having padajiciCedule")) {
        const glm::vec3 c = where(z);
        if (flat(c, at0) < best) best = flat(c, at0), zone = c;
    }
    if (best > 5.0f) return fail("no zone for " + billboard + " to fall into");
    for (int round = 0; round < 3 && io_.get(billboard + ".tag") == "cedule"; ++round) {
        const glm::vec3 at = where(billboard);
        glm::vec3 away = zone - at;
        away.y = 0.0f;
        away = glm::normalize(away);
        const glm::vec3 from = at - away * 1.4f;
        if (!go([&](glm::vec3 p) { return flat(p, from) < 0.3f; }, from) &&
            flat(pet(), from) > 0.8f)
            return true;  // left for another go
        if (!turn_to(at)) return false;
        // A charged jump into the board, above its heavy foot.
        if (!io_.ok("input key space down\nrun 0.3\ninput axis Vertical 1\ninput key space up\n"
                    "run 1.0\ninput axis Vertical 0\nrun 1.5"))
            return false;
    }
    return true;
}

bool MarketPlayer::knock_off(const std::string& thing) {
    // Its falling component goes once it has landed hard.
    auto there = [&] {
        const std::vector<std::string> left = io_.targets("having Spadnutinazem");
        return std::find(left.begin(), left.end(), thing) != left.end();
    };
    for (int round = 0; round < 3 && there(); ++round) {
        const glm::vec3 at = where(thing);
        const float want = 0.95f + 0.1f * float(round);
        auto spot = [&](glm::vec3 p) {
            const float d = flat(p, at);
            return d > want - 0.15f && d < want + 0.15f && planner_.clear_line(p, at);
        };
        if (!go(spot, at)) return true;  // no place to jump from: left for another go
        if (!turn_to(at)) return false;
        // A charged jump into it, high enough to meet it on its stand.
        if (!io_.ok("input key space down\nrun 0.4\ninput axis Vertical 1\ninput key space up\n"
                    "run 1.2\ninput axis Vertical 0\nrun 1.5"))
            return false;
    }
    return true;
}

bool MarketPlayer::raid(const std::string& till) {
    const glm::vec3 at = where(till);
    const int before = counter("pokladnyCount");
    const std::string button = "UIRoot/Controls/OpenButton";
    if (!go([&](glm::vec3 p) { return flat(p, at) < 0.3f; }, at) && flat(pet(), at) > 1.0f)
        return true;  // left for another go
    // The last steps by sight, until the open button offers itself.
    for (int tick = 0; tick < 20 && !shown(button); ++tick) {
        const glm::vec3 p = pet();
        const float err = wrap(towards(p, at) - heading());
        const float turn = std::clamp(err / 20.0f, -1.0f, 1.0f);
        const float v = std::fabs(err) < 30.0f && flat(p, at) > 0.1f ? 0.4f : 0.0f;
        if (!io_.ok("input axis Horizontal " + num(turn) + "\ninput axis Vertical " + num(v) +
                    "\nrun " + num(kTick)))
            return false;
    }
    if (!io_.ok("input axis Horizontal 0\ninput axis Vertical 0\nrun 0.2")) return false;
    if (!shown(button)) return true;  // left for another go
    if (!io_.ok("click " + button + "\nrun 5.5")) return false;
    if (counter("pokladnyCount") <= before && !ended())
        return fail(till + " paid nothing, the pet at " + place(pet()));
    return true;
}

bool MarketPlayer::play_loaded() {
    if (!io_.ok("run 0.5")) return false;
    struct Kind {
        std::string query, flag;
        std::function<bool(MarketPlayer&, const std::string&)> act;
    };
    const std::vector<Kind> first = {
        {"tagged ObjectZem", "",
         [](MarketPlayer& m, const std::string& t) { return m.bump(t, "ObjectZem"); }},
        {"tagged trashCan", "koseDone",
         [](MarketPlayer& m, const std::string& t) { return m.bump(t, "trashCan"); }},
        {"tagged tyce", "tyceDone",
         [](MarketPlayer& m, const std::string& t) { return m.bump(t, "tyce"); }},
        {"tagged chicken", "secretFoodDone",
         [](MarketPlayer& m, const std::string& t) { return m.bump(t, "chicken"); }},
        {"find GIANT", "mysiDone", [](MarketPlayer& m, const std::string& t) { return m.chase(t); }},
        {"tagged cedule", "ceduleDone",
         [](MarketPlayer& m, const std::string& t) { return m.topple(t); }},
        {"having Spadnutinazem", "",
         [](MarketPlayer& m, const std::string& t) { return m.knock_off(t); }},
    };
    const std::vector<Kind> last = {
        {"tagged Pokladna", "pokladnyDone",
         [](MarketPlayer& m, const std::string& t) { return m.raid(t); }},
    };
    std::map<std::string, int> tries;
    for (const std::vector<Kind>* kinds : {&first, &last}) {
        for (int guard = 0; guard < 150 && !ended(); ++guard) {
            const glm::vec3 p = pet();
            const Kind* best_kind = nullptr;
            std::string best;
            float best_d = 1e9f;
            for (const Kind& k : *kinds) {
                if (!k.flag.empty() && done(k.flag)) continue;
                for (const std::string& t : io_.targets(k.query)) {
                    if (tries[t] >= 3) continue;
                    if (k.query == "find GIANT" && !shown(t)) continue;
                    const float d = flat(p, where(t));
                    if (d < best_d) best_d = d, best = t, best_kind = &k;
                }
            }
            if (!best_kind) break;
            ++tries[best];
            if (!best_kind->act(*this, best)) return false;
        }
    }
    if (!io_.ok("run 0.5")) return false;
    if (!ended()) {
        std::string left;
        for (const auto& [t, n] : tries)
            if (n >= 3) left += " " + t;
        for (const char* c : {"pokladnyCount", "mysi", "cedule", "kose", "tyce", "secretFood"})
            left += std::string(" ") + c + "=" + std::to_string(counter(c));
        return fail("the level did not end; given up on:" + left);
    }
    return true;
}

}  // namespace play
