// The offices played by steering: every tenth of a second the pet's place and heading are read
// and the stick turns it along its route; the things still to do are taken nearest first.
#include "office_player.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

namespace play {

using nlohmann::json;

namespace {
constexpr float kFallenBelow = 0.3f;  // m: a monitor or television this low lies on the floor
}  // namespace

// The thing's place is read once, so the route and the last approach both aim at where it stood at
// the start. The route is done within 0.85 m on the flat, and press_against covers the rest.
bool OfficePlayer::press_at(const std::string& thing, const std::string& button) {
    const glm::vec3 at = where(thing);
    if (!go([&](glm::vec3 p) { return flat(p, at) < 0.85f; }, at, 0.5f))
        return fail("no way to " + thing);
    return press_against(at, button);
}

// Tries at most four jumps, reading the thing's place anew each round because a jump may have
// shifted it. The run-up alternates between 0.9 m and 1.0 m, so a miss is not repeated from the
// same spot. With push {0, 0, 1} and the thing at z = 5, the pet starts from z = 4.1, then from z
// = 4.0. True does not mean that it fell: play_loaded looks at the height again.
bool OfficePlayer::knock_off(const std::string& thing, glm::vec3 push) {
    for (int round = 0; round < 4 && where(thing).y > kFallenBelow; ++round) {
        const glm::vec3 at = where(thing);
        const float back = 0.9f + 0.1f * float(round % 2);
        const glm::vec3 from = at - push * back;
        // A run-up spot that cannot be reached is no failure: the thing is left, and play_loaded
        // carries on. A failed turn or jump does end the play.
        if (!go([&](glm::vec3 p) { return flat(p, from) < 0.15f; }, from, 0.25f)) return true;
        if (!turn_to(at) || !jump(0.4f, 1.0f, 1.2f, 1.5f)) return false;
    }
    return true;
}

// play_loaded passes the part of the spider's path before the slash, so
// "SpiderZone_0/araneae_tenebrae" arrives here as "SpiderZone_0". Death is read from the zone's
// stop flag, since a dead spider is renamed and its old path no longer names it.
bool OfficePlayer::hunt(const std::string& zone) {
    const std::string spider = zone + "/araneae_tenebrae";
    auto dead = [&] { return get(zone + ".animationON_Off.stop") == true; };
    for (int bite = 0; bite < 12 && !dead() && !ended(); ++bite) {
        // Read again for each bite, because the spider has walked on since the last one.
        const glm::vec3 s = where(spider);
        if (flat(pet(), s) > 1.4f &&
            !go([&](glm::vec3 p) { return flat(p, s) < 1.1f; }, s, 1.4f))
            return fail("no way to " + spider);
        // Both values are taken before the run, so that any change during it shows as a bite.
        const int pavouci = counter("pavouci");
        const json life = get(spider + ".PavoukLife.LifeEnergy");
        // Run at it, steering as it walks its loop, until it is bitten.
        auto bitten = [&] {
            return counter("pavouci") != pavouci || dead() ||
                   get(spider + ".PavoukLife.LifeEnergy") != life;
        };
        if (!close_in([&] { return where(spider); },
                      {.speed = 0.6f, .cone = 40.0f, .ticks = 30, .lost = 2.5f}, bitten))
            return false;
        // Back off out of its reach, to bite again.
        if (!ok("input axis Horizontal 0\ninput axis Vertical -1\nrun 0.5\n"
                    "input axis Vertical 0\nframes 2"))
            return false;
    }
    return true;
}

// The tag is both the loop's condition and the sign of success: a carton that no longer carries
// "ObjectZem" has been bumped. After four rounds without that it still returns true, and
// play_loaded may choose the carton again.
bool OfficePlayer::bump(const std::string& carton) {
    for (int round = 0; round < 4 && get(carton + ".tag") == "ObjectZem"; ++round) {
        const glm::vec3 at = where(carton);
        if (flat(pet(), at) > 1.0f &&
            !go([&](glm::vec3 p) { return flat(p, at) < 0.8f; }, at, 1.0f))
            return true;  // boxed in: left
        if (!close_in([&] { return where(carton); }, {.speed = 0.6f, .cone = 40.0f, .ticks = 20},
                      [&] { return get(carton + ".tag") != "ObjectZem"; }))
            return false;
        if (!ok("input axis Horizontal 0\ninput axis Vertical -1\nrun 0.3\n"
                    "input axis Vertical 0\nframes 1"))
            return false;
    }
    return true;
}

bool OfficePlayer::walk_into(const std::string& zone) {
    const glm::vec3 at = where(zone);
    if (!go([&](glm::vec3 p) { return flat(p, at) < 0.35f; }, at, 0.4f))
        return fail("no way into " + zone);
    return ok("run 0.3");
}

// Takes one thing per round, asking for the targets afresh each time, since names, tags and
// heights change as the pet plays. It stops when the level ends, when nothing is worth doing, or
// after 150 rounds.
bool OfficePlayer::play_loaded() {
    if (!ok("run 0.5")) return false;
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
         [](OfficePlayer& o, const std::string& t) { return o.press_at(t, kScratchButton); }},
        {"find armchair_", any,
         [](OfficePlayer& o, const std::string& t) { return o.press_at(t, kScratchButton); }},
        {"find mesh_cooler_01",
         [](OfficePlayer& o, const std::string& t) {
             // The cooler opened last is passed over until another has been opened, so two coolers
             // are taken in turn.
             return t != o.last_cooler_ && o.counter("Cooler") < o.counter("CoolerMax");
         },
         [](OfficePlayer& o, const std::string& t) {
             o.last_cooler_ = t;
             return o.press_at(t, kOpenButton);
         }},
        {"find araneae_tenebrae", any,
         [](OfficePlayer& o, const std::string& t) { return o.hunt(t.substr(0, t.find('/'))); }},
        {"find WarehouseFire_",
         [](OfficePlayer& o, const std::string& t) { return o.get(t + ".horeni2.done") != true; },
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
            for (const std::string& t : targets(k.query)) {
                // Three goes at one thing are the limit, which keeps the pet from circling
                // something it cannot finish. Looking a target up also enters it in the map with 0
                // tries.
                if (tries[t] >= 3 || !k.still(*this, t)) continue;
                const glm::vec3 at = where(t);
                // Height counts three times over: a thing 2 m away and 1 m up scores 5 and loses
                // to one 4 m away on the level.
                const float d = flat(p, at) + 3.0f * std::fabs(at.y - p.y);
                if (d < best_d) best_d = d, best = t, best_kind = &k;
            }
        if (!best_kind) break;
        // Counted before the action, so a go that returns true without any result still uses up a
        // try.
        ++tries[best];
        if (!best_kind->act(*this, best)) return false;
    }
    return ok("run 0.5") &&
           check_ended(tries, 3, {"Cooler", "pavouci", "monitor", "kopirka", "armchair", "sklad"});
}

}  // namespace play
