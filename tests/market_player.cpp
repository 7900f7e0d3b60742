// The supermarket played by steering, as the houses are: every tenth of a second the pet's place
// and heading are read and the stick turns it towards the next point of its route. What pays is
// taken first, nearest first, and the registers last, since the last quest done ends the level.
#include "market_player.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>

namespace play {

using nlohmann::json;

namespace {
std::string place(glm::vec3 p) { return num(p.x) + " " + num(p.y) + " " + num(p.z); }
}  // namespace

bool MarketPlayer::step_off(int attempt) {
    const std::string step = attempt % 2 == 0 ? "input axis Vertical -0.6\nrun 0.5"
                                              : "input axis Horizontal 1\nrun 0.8\n"
                                                "input axis Horizontal 0\n"
                                                "input axis Vertical 0.6\nrun 0.5";
    return ok(step + "\ninput axis Horizontal 0\ninput axis Vertical 0\nframes 2");
}

bool MarketPlayer::go(const std::function<bool(glm::vec3)>& goal, glm::vec3 aim) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const glm::vec3 from = pet();
        if (goal(from)) return true;
        const std::vector<glm::vec3> route = planner().route(from, goal, aim);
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
    auto there = [&] { return get(thing + ".tag") == tag; };
    for (int round = 0; round < 3 && there(); ++round) {
        const glm::vec3 at = where(thing);
        // Near is enough: what lies about (a fallen pole) may keep the pet off the last steps.
        if (!go([&](glm::vec3 p) { return flat(p, at) < 0.8f; }, at) && flat(pet(), at) > 1.6f)
            return true;  // left for another go
        // Straight at it, steering as it goes, until it has counted.
        if (!close_in([&] { return where(thing); },
                      {.speed = 0.8f, .cone = 45.0f, .ticks = 25, .gone = 1.8f},
                      [&] { return !there(); }) ||
            !let_go(1))
            return false;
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
        if (!close_in([&] { return where(mouse); },
                      {.speed = 0.55f, .cone = 45.0f, .ticks = 40, .lost = 1.6f},
                      [&] { return !shown(mouse); }) ||
            !let_go(1))
            return false;
    }
    return true;
}

bool MarketPlayer::topple(const std::string& billboard) {
    // Knocked away from the nearest landing zone's far side: run at it from the other side.
    glm::vec3 zone(0.0f);
    float best = 1e9f;
    const glm::vec3 at0 = where(billboard);
    for (const std::string& z : targets("having padajiciCedule")) {
        const glm::vec3 c = where(z);
        if (flat(c, at0) < best) best = flat(c, at0), zone = c;
    }
    if (best > 5.0f) return fail("no zone for " + billboard + " to fall into");
    for (int round = 0; round < 3 && get(billboard + ".tag") == "cedule"; ++round) {
        const glm::vec3 at = where(billboard);
        glm::vec3 away = zone - at;
        away.y = 0.0f;
        away = glm::normalize(away);
        const glm::vec3 from = at - away * 1.4f;
        if (!go([&](glm::vec3 p) { return flat(p, from) < 0.3f; }, from) &&
            flat(pet(), from) > 0.8f)
            return true;  // left for another go
        // A charged jump into the board, above its heavy foot.
        if (!turn_to(at) || !jump(0.3f, 1.0f, 1.0f, 1.5f)) return false;
    }
    return true;
}

bool MarketPlayer::knock_off(const std::string& thing) {
    // Its falling component goes once it has landed hard.
    auto there = [&] {
        const std::vector<std::string> left = targets("having Spadnutinazem");
        return std::find(left.begin(), left.end(), thing) != left.end();
    };
    for (int round = 0; round < 3 && there(); ++round) {
        const glm::vec3 at = where(thing);
        const float want = 0.95f + 0.1f * float(round);
        auto spot = [&](glm::vec3 p) {
            const float d = flat(p, at);
            return d > want - 0.15f && d < want + 0.15f && planner().clear_line(p, at);
        };
        if (!go(spot, at)) return true;  // no place to jump from: left for another go
        // A charged jump into it, high enough to meet it on its stand.
        if (!turn_to(at) || !jump(0.4f, 1.0f, 1.2f, 1.5f)) return false;
    }
    return true;
}

bool MarketPlayer::raid(const std::string& till) {
    const glm::vec3 at = where(till);
    const int before = counter("pokladnyCount");
    if (!go([&](glm::vec3 p) { return flat(p, at) < 0.3f; }, at) && flat(pet(), at) > 1.0f)
        return true;  // left for another go
    // The last steps by sight, until the open button offers itself.
    if (!close_in([&] { return at; }, {.speed = 0.4f, .cone = 30.0f, .ticks = 20, .close = 0.1f},
                  [&] { return shown(kOpenButton); }) ||
        !ok("input axis Horizontal 0\ninput axis Vertical 0\nrun 0.2"))
        return false;
    if (!shown(kOpenButton)) return true;  // left for another go
    if (!press(kOpenButton)) return false;
    if (counter("pokladnyCount") <= before && !ended())
        return fail(till + " paid nothing, the pet at " + place(pet()));
    return true;
}

bool MarketPlayer::play_loaded() {
    if (!ok("run 0.5")) return false;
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
                if (!k.flag.empty() && flag(k.flag)) continue;
                for (const std::string& t : targets(k.query)) {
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
    return ok("run 0.5") &&
           check_ended(tries, 3, {"pokladnyCount", "mysi", "cedule", "kose", "tyce", "secretFood"});
}

}  // namespace play
