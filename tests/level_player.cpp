// The house played by steering: every tenth of a second the pet's place and heading are read,
// the stick turns it towards the next point of its route and pushes it on, slower where the
// route bends; the quest things are taken nearest first.
#include "level_player.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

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
}  // namespace

LevelPlayer::LevelPlayer(engine::Engine& engine, runner::ScriptRunner& runner,
                         std::ostringstream& out, std::ostringstream& err)
    : engine_(engine), runner_(runner), out_(out), err_(err), planner_(engine.physics()) {}

bool LevelPlayer::ok(const std::string& script, std::vector<std::string>* printed) {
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

json LevelPlayer::get(const std::string& target) {
    std::vector<std::string> lines;
    if (!ok("get " + target, &lines) || lines.empty()) return json();
    return json::parse(lines[0]);
}

std::vector<std::string> LevelPlayer::targets(const std::string& query) {
    std::vector<std::string> lines;
    if (!ok(query, &lines) || lines.empty()) return {};
    return json::parse(lines[0]).get<std::vector<std::string>>();
}

glm::vec3 LevelPlayer::where(const std::string& target) {
    const json p = get(target + ".position");
    if (!p.is_array()) return glm::vec3(0.0f);
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

glm::vec3 LevelPlayer::pet() { return where("#Player"); }

float LevelPlayer::heading() {
    const json q = get("Pet.rotation");  // the body turns only about up
    if (!q.is_array()) return 0;
    return wrap(2.0f * std::atan2(q[1].get<float>(), q[3].get<float>()) * 180.0f / kPi);
}

bool LevelPlayer::ended() { return get("#Player.kockaskript.konec") == true; }

bool LevelPlayer::button_shown() {
    std::vector<std::string> shown;
    return ok("shown UIRoot/Controls/ScratchButton", &shown) && !shown.empty() &&
           shown[0] == "true";
}

bool LevelPlayer::turn_to(glm::vec3 target) {
    for (int i = 0; i < 40; ++i) {
        const float err = wrap(towards(pet(), target) - heading());
        if (std::fabs(err) < 4.0f) break;
        const float h = std::clamp(err / 20.0f, -1.0f, 1.0f);
        if (!ok("input axis Vertical 0\ninput axis Horizontal " + num(h) + "\nrun " +
                num(std::min(kTick, std::fabs(err) / 90.0f))))
            return false;
    }
    return ok("input axis Horizontal 0\nframes 1");
}

bool LevelPlayer::follow(const std::vector<glm::vec3>& route) {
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
        if (!ok("input axis Horizontal " + num(turn) + "\ninput axis Vertical " + num(v) +
                "\nrun " + num(kTick)))
            return false;
        if (ended()) break;
        still = flat(p, last) < 0.02f && v > 0 ? still + kTick : 0.0f;
        last = p;
        if (still > 1.5f) break;  // held up (a mouse, a chair pushed aside): plan again
    }
    return ok("input axis Horizontal 0\ninput axis Vertical 0\nframes 2");
}

bool LevelPlayer::go(const std::function<bool(glm::vec3)>& goal, glm::vec3 aim, float slack) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const glm::vec3 from = pet();
        if (goal(from)) return true;
        const std::vector<glm::vec3> route = planner_.route(from, goal, aim);
        if (route.empty()) return false;
        if (!follow(route)) return false;
        if (ended() || goal(pet()) || flat(pet(), route.back()) < slack) return true;
    }
    return true;
}

bool LevelPlayer::scratch_at(const std::string& thing, bool solid) {
    const glm::vec3 at = where(thing);
    const float reach = solid ? 0.85f : 0.35f;
    // Anywhere well inside a rug will do: a table may stand on its middle.
    glm::vec2 half(0.0f);
    if (const json s = get(thing + ".localScale"); !solid && s.is_array())
        half = {std::max(0.0f, s[0].get<float>() / 2 - 0.3f),
                std::max(0.0f, s[2].get<float>() / 2 - 0.3f)};
    auto inside = [&](glm::vec3 p) {
        return flat(p, at) < reach ||
               (std::fabs(p.x - at.x) < half.x && std::fabs(p.z - at.z) < half.y);
    };
    if (!go(inside, at, 0.5f)) {
        const glm::vec3 p = pet();
        return fail("no way to " + thing + " from " + num(p.x) + " " + num(p.y) + " " + num(p.z));
    }
    for (int attempt = 0; attempt < 3 && !button_shown(); ++attempt) {
        if (!solid) {
            if (!ok("run 0.3")) return false;
            continue;
        }
        // Up against it, the pet's nose in its side; else a hop onto it.
        if (!turn_to(at)) return false;
        if (attempt == 0 && !ok("input axis Vertical 0.5\nrun 0.6\ninput axis Vertical 0\nrun 0.2"))
            return false;
        if (attempt > 0 && !ok("input key space down\nrun 0.3\ninput axis Vertical 0.6\n"
                               "input key space up\nrun 0.6\ninput axis Vertical 0\nrun 0.8"))
            return false;
    }
    if (!button_shown()) return true;  // left for another go
    return ok("click UIRoot/Controls/ScratchButton\nrun 5.5");
}

LevelPlayer::There LevelPlayer::there(const std::string& thing, const std::string& query) {
    const std::string name = thing.substr(thing.rfind('/') + 1);
    // By the list it came from: a broken thing is gone, and asking it for a field would fail.
    if (query.rfind("tagged ", 0) == 0 || query.rfind("having ", 0) == 0)
        return [this, thing, query] {
            for (const std::string& t : targets(query))
                if (t == thing) return true;
            return false;
        };
    if (query == "find GIANT")
        return [this, thing] {
            std::vector<std::string> shown;
            return ok("shown " + thing, &shown) && !shown.empty() && shown[0] == "true";
        };
    return [this, name] { return !targets("find " + name).empty(); };
}

bool LevelPlayer::chase(const std::string& thing, const There& there) {
    for (int round = 0; round < 6 && there(); ++round) {
        const glm::vec3 at = where(thing);
        if (flat(pet(), at) > 1.2f &&
            !go([&](glm::vec3 p) { return flat(p, at) < 0.9f; }, at, 1.2f))
            return fail("no way to " + thing);
        // Close in by sight, steering at it as it goes.
        for (int tick = 0; tick < 40 && there(); ++tick) {
            const glm::vec3 p = pet(), t = where(thing);
            const float err = wrap(towards(p, t) - heading());
            const float turn = std::clamp(err / 20.0f, -1.0f, 1.0f);
            const float v = std::fabs(err) < 45.0f ? 0.55f : 0.0f;
            if (!ok("input axis Horizontal " + num(turn) + "\ninput axis Vertical " + num(v) +
                    "\nrun " + num(kTick)))
                return false;
            if (flat(p, t) > 1.6f) break;
        }
        if (!ok("input axis Horizontal 0\ninput axis Vertical 0\nframes 1")) return false;
    }
    return true;
}

bool LevelPlayer::knock(const std::string& thing, const There& there, bool must) {
    for (int round = 0; round < 4 && there(); ++round) {
        const glm::vec3 at = where(thing);
        const float want = 0.9f + 0.1f * float(round);
        // Not from the top of what it stands on, where an earlier jump may have left the pet:
        // the charged jump is sized for a floor, and from a sideboard by an outer wall it
        // carries the pet onto the wall and out of the house.
        auto spot = [&](glm::vec3 p) {
            const float d = flat(p, at);
            return d > want - 0.15f && d < want + 0.15f &&
                   (p.y < at.y - 0.3f || !planner_.ledge(p)) && planner_.clear_line(p, at);
        };
        if (!go(spot, at, 0.3f)) return true;  // no place to jump from: left for another go
        if (!turn_to(at)) return false;
        if (!ok("input key space down\nrun 0.4\ninput axis Vertical 1\ninput key space up\n"
                "run 1.2\ninput axis Vertical 0\nrun 1.5"))
            return false;
    }
    if (must && there()) return fail(thing + " still stands");
    return true;
}

bool LevelPlayer::play_loaded() { return run_kinds(true) && check_ended(); }

bool LevelPlayer::run_kinds(bool quests) {
    if (!ok("run 0.5")) return false;
    // Nearest first, each kind as the level still has it; what only pays comes a little before
    // the quests, which end the level when the last is done.
    struct Kind {
        std::string query;
        std::function<bool(LevelPlayer&, const std::string&, const There&)> act;
        bool mischief = false;
    };
    const float floor_y = pet().y;
    const std::vector<Kind> kinds = {
        {"find carpet",
         [](LevelPlayer& l, const std::string& t, const There&) { return l.scratch_at(t, false); }},
        {"find arm",
         [](LevelPlayer& l, const std::string& t, const There&) { return l.scratch_at(t, true); }},
        {"find GIANT",
         [](LevelPlayer& l, const std::string& t, const There& h) { return l.chase(t, h); }},
        {"tagged meal",
         [floor_y](LevelPlayer& l, const std::string& t, const There& h) {
             return l.where(t).y - floor_y > 0.3f && l.where(t).y > 0.45f ? l.knock(t, h, true)
                                                                         : l.chase(t, h);
         }},
        {"find Vase_",
         [](LevelPlayer& l, const std::string& t, const There& h) { return l.knock(t, h, true); }},
        {"tagged ObjectZem",
         [](LevelPlayer& l, const std::string& t, const There& h) { return l.chase(t, h); }, true},
        {"find Gnome_",
         [](LevelPlayer& l, const std::string& t, const There& h) { return l.chase(t, h); }, true},
        {"having Spadnutinazem",
         [](LevelPlayer& l, const std::string& t, const There& h) { return l.knock(t, h, false); },
         true},
    };
    std::map<std::string, int>& tries = tries_;
    for (int guard = 0; guard < 160 && !ended(); ++guard) {
        const glm::vec3 p = pet();
        const Kind* best_kind = nullptr;
        std::string best;
        float best_d = 1e9f;
        for (const Kind& k : kinds) {
            if (!quests && !k.mischief) continue;
            for (const std::string& t : targets(k.query)) {
                if (k.query == "find GIANT" && !there(t, k.query)()) continue;
                if (tries[t] >= (k.mischief ? 2 : 5)) continue;
                const glm::vec3 at = where(t);
                float d = flat(p, at) + 3.0f * std::fabs(at.y - p.y);
                if (k.mischief) d = d * 0.5f - 2.0f;
                if (d < best_d) best_d = d, best = t, best_kind = &k;
            }
        }
        if (!best_kind) break;
        ++tries[best];
        if (!best_kind->act(*this, best, there(best, best_kind->query))) return false;
    }
    return ok("run 0.5");
}

bool LevelPlayer::check_ended() {
    if (!ended()) {
        std::string left;
        for (const auto& [t, n] : tries_)
            if (n >= 5) left += " " + t;
        for (const char* c : {"koberce", "armchair", "mysi", "food", "vases"})
            left += std::string(" ") + c + "=" + get(std::string("#Player.kockaskript.") + c).dump();
        return fail("the level did not end; given up on:" + left);
    }
    return true;
}

}  // namespace play
