// The offices played by steering: every tenth of a second the pet's place and heading are read
// and the stick turns it along its route; the things still to do are taken nearest first.
#include "office_player.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace play {

using nlohmann::json;

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kTick = 0.1f;        // s between looks at the pet
constexpr float kFallenBelow = 0.3f;  // m: a monitor or television this low lies on the floor
const std::string kScratch = "UIRoot/Controls/ScratchButton";
const std::string kOpen = "UIRoot/Controls/OpenButton";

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

OfficePlayer::OfficePlayer(engine::Engine& engine, runner::ScriptRunner& runner,
                           std::ostringstream& out, std::ostringstream& err)
    : io_(engine, runner, out, err), planner_(engine.physics()) {}

glm::vec3 OfficePlayer::where(const std::string& target) {
    const json p = io_.get(target + ".position");
    if (!p.is_array()) return glm::vec3(0.0f);
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

glm::vec3 OfficePlayer::pet() { return where("#Player"); }

float OfficePlayer::heading() {
    const json q = io_.get("Pet.rotation");  // the body turns only about up
    if (!q.is_array()) return 0;
    return wrap(2.0f * std::atan2(q[1].get<float>(), q[3].get<float>()) * 180.0f / kPi);
}

bool OfficePlayer::ended() { return io_.get("#Player.kockaskript.konec") == true; }

int OfficePlayer::counter(const std::string& name) {
    const json v = io_.get("#Player.kockaskript." + name);
    return v.is_number() ? v.get<int>() : -1;
}

bool OfficePlayer::shown(const std::string& target) {
    std::vector<std::string> out;
    return io_.ok("shown " + target, &out) && !out.empty() && out[0] == "true";
}

bool OfficePlayer::drive(float turn, float speed, float seconds) {
    return io_.ok("input axis Horizontal " + num(turn) + "\ninput axis Vertical " + num(speed) +
                  "\nrun " + num(seconds));
}

bool OfficePlayer::turn_to(glm::vec3 target) {
    for (int i = 0; i < 40; ++i) {
        const float err = wrap(towards(pet(), target) - heading());
        if (std::fabs(err) < 4.0f) break;
        if (!drive(std::clamp(err / 20.0f, -1.0f, 1.0f), 0, std::min(kTick, std::fabs(err) / 90.0f)))
            return false;
    }
    return io_.ok("input axis Horizontal 0\nframes 1");
}

bool OfficePlayer::follow(const std::vector<glm::vec3>& route) {
    size_t next = 1;
    glm::vec3 last = pet();
    float still = 0.0f;
    for (int tick = 0; next < route.size() && tick < 600; ++tick) {
        const glm::vec3 p = pet();
        while (next + 1 < route.size() && flat(p, route[next]) < 0.45f)
            ++next;
        if (next + 1 == route.size() && flat(p, route[next]) < 0.2f) break;
        // Aim a little along the route, and look further on to slow before bends.
        size_t aim = next, far = next;
        while (aim + 1 < route.size() && flat(p, route[aim]) < 0.6f)
            ++aim;
        far = aim;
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
        if (!drive(std::clamp(err / 25.0f, -1.0f, 1.0f), v, kTick)) return false;
        if (ended()) break;
        still = flat(p, last) < 0.02f && v > 0 ? still + kTick : 0.0f;
        last = p;
        if (still > 1.5f) break;  // held up (a spider, a pushed carton): plan again
    }
    return io_.ok("input axis Horizontal 0\ninput axis Vertical 0\nframes 2");
}

bool OfficePlayer::go(const std::function<bool(glm::vec3)>& goal, glm::vec3 aim, float slack) {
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

bool OfficePlayer::press_at(const std::string& thing, const std::string& button) {
    const glm::vec3 at = where(thing);
    if (!go([&](glm::vec3 p) { return flat(p, at) < 0.85f; }, at, 0.5f))
        return fail("no way to " + thing);
    for (int attempt = 0; attempt < 3 && !shown(button); ++attempt) {
        // Nose against it; else a hop onto it.
        if (!turn_to(at)) return false;
        const char* push = attempt == 0
                               ? "input axis Vertical 0.5\nrun 0.6\ninput axis Vertical 0\nrun 0.2"
                               : "input key space down\nrun 0.3\ninput axis Vertical 0.6\n"
                                 "input key space up\nrun 0.6\ninput axis Vertical 0\nrun 0.8";
        if (!io_.ok(push)) return false;
    }
    if (!shown(button)) return true;  // left for another go
    return io_.ok("click " + button + "\nrun 5.5");
}

bool OfficePlayer::knock_off(const std::string& thing, glm::vec3 push) {
    for (int round = 0; round < 4 && where(thing).y > kFallenBelow; ++round) {
        const glm::vec3 at = where(thing);
        const float back = 0.9f + 0.1f * float(round % 2);
        const glm::vec3 from = at - push * back;
        if (!go([&](glm::vec3 p) { return flat(p, from) < 0.15f; }, from, 0.25f)) return true;
        if (!turn_to(at)) return false;
        if (!io_.ok("input key space down\nrun 0.4\ninput axis Vertical 1\ninput key space up\n"
                    "run 1.2\ninput axis Vertical 0\nrun 1.5"))
            return false;
    }
    return true;
}

bool OfficePlayer::hunt(const std::string& zone) {
    const std::string spider = zone + "/araneae_tenebrae";
    auto dead = [&] { return io_.get(zone + ".animationON_Off.stop") == true; };
    for (int bite = 0; bite < 12 && !dead() && !ended(); ++bite) {
        const glm::vec3 s = where(spider);
        if (flat(pet(), s) > 1.4f &&
            !go([&](glm::vec3 p) { return flat(p, s) < 1.1f; }, s, 1.4f))
            return fail("no way to " + spider);
        const int pavouci = counter("pavouci");
        const json life = io_.get(spider + ".PavoukLife.LifeEnergy");
        // Run at it, steering as it walks its loop, until it is bitten.
        for (int tick = 0; tick < 30; ++tick) {
            const glm::vec3 p = pet(), t = where(spider);
            const float err = wrap(towards(p, t) - heading());
            if (!drive(std::clamp(err / 20.0f, -1.0f, 1.0f), std::fabs(err) < 40.0f ? 0.6f : 0.0f,
                       kTick))
                return false;
            if (counter("pavouci") != pavouci || dead() ||
                io_.get(spider + ".PavoukLife.LifeEnergy") != life)
                break;
            if (flat(p, t) > 2.5f) break;
        }
        // Back off out of its reach, to bite again.
        if (!io_.ok("input axis Horizontal 0\ninput axis Vertical -1\nrun 0.5\n"
                    "input axis Vertical 0\nframes 2"))
            return false;
    }
    return true;
}

bool OfficePlayer::bump(const std::string& carton) {
    for (int round = 0; round < 4 && io_.get(carton + ".tag") == "ObjectZem"; ++round) {
        const glm::vec3 at = where(carton);
        if (flat(pet(), at) > 1.0f &&
            !go([&](glm::vec3 p) { return flat(p, at) < 0.8f; }, at, 1.0f))
            return true;  // boxed in: left
        for (int tick = 0; tick < 20 && io_.get(carton + ".tag") == "ObjectZem"; ++tick) {
            const glm::vec3 p = pet(), t = where(carton);
            const float err = wrap(towards(p, t) - heading());
            if (!drive(std::clamp(err / 20.0f, -1.0f, 1.0f), std::fabs(err) < 40.0f ? 0.6f : 0.0f,
                       kTick))
                return false;
        }
        if (!io_.ok("input axis Horizontal 0\ninput axis Vertical -1\nrun 0.3\n"
                    "input axis Vertical 0\nframes 1"))
            return false;
    }
    return true;
}

bool OfficePlayer::walk_into(const std::string& zone) {
    const glm::vec3 at = where(zone);
    if (!go([&](glm::vec3 p) { return flat(p, at) < 0.35f; }, at, 0.4f))
        return fail("no way into " + zone);
    return io_.ok("run 0.3");
}

bool OfficePlayer::play_loaded() {
    if (!io_.ok("run 0.5")) return false;
    struct Kind {
        std::string query;
        std::function<bool(OfficePlayer&, const std::string&)> still;  // worth doing
        std::function<bool(OfficePlayer&, const std::string&)> act;
    };
    auto up = [](OfficePlayer& o, const std::string& t) { return o.where(t).y > kFallenBelow; };
    auto any = [](OfficePlayer&, const std::string&) { return true; };
    const std::vector<Kind> kinds = {
        {"find mesh_office_monitor", up,
         [](OfficePlayer& o, const std::string& t) { return o.knock_off(t, {0, 0, 1}); }},
        {"find TV", up,
         [](OfficePlayer& o, const std::string& t) { return o.knock_off(t, {1, 0, 0}); }},
        {"find PREF_office_printer_02", any,
         [](OfficePlayer& o, const std::string& t) { return o.press_at(t, kScratch); }},
        {"find armchair_", any,
         [](OfficePlayer& o, const std::string& t) { return o.press_at(t, kScratch); }},
        {"find mesh_cooler_01",
         [](OfficePlayer& o, const std::string& t) {
             return t != o.last_cooler_ && o.counter("Cooler") < o.counter("CoolerMax");
         },
         [](OfficePlayer& o, const std::string& t) {
             o.last_cooler_ = t;
             return o.press_at(t, kOpen);
         }},
        {"find araneae_tenebrae", any,
         [](OfficePlayer& o, const std::string& t) { return o.hunt(t.substr(0, t.find('/'))); }},
        {"find WarehouseFire_",
         [](OfficePlayer& o, const std::string& t) { return o.io_.get(t + ".horeni2.done") != true; },
         [](OfficePlayer& o, const std::string& t) { return o.walk_into(t); }},
        {"tagged ObjectZem", any,
         [](OfficePlayer& o, const std::string& t) { return o.bump(t); }},
    };
    std::map<std::string, int> tries;
    for (int guard = 0; guard < 150 && !ended(); ++guard) {
        const glm::vec3 p = pet();
        const Kind* best_kind = nullptr;
        std::string best;
        float best_d = 1e9f;
        for (const Kind& k : kinds)
            for (const std::string& t : io_.targets(k.query)) {
                if (tries[t] >= 3 || !k.still(*this, t)) continue;
                const glm::vec3 at = where(t);
                const float d = flat(p, at) + 3.0f * std::fabs(at.y - p.y);
                if (d < best_d) best_d = d, best = t, best_kind = &k;
            }
        if (!best_kind) break;
        ++tries[best];
        if (!best_kind->act(*this, best)) return false;
    }
    if (!io_.ok("run 0.5")) return false;
    if (!ended()) {
        std::string left;
        for (const auto& [t, n] : tries)
            if (n >= 3) left += " " + t;
        for (const char* c : {"Cooler", "pavouci", "monitor", "kopirka", "armchair", "sklad"})
            left += std::string(" ") + c + "=" + std::to_string(counter(c));
        return fail("the offices did not end; given up on:" + left);
    }
    return true;
}

}  // namespace play
