// The house played by steering: every tenth of a second the pet's place and heading are read,
// the stick turns it towards the next point of its route and pushes it on, slower where the
// route bends; the quest things are taken nearest first.
#include "level_player.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

namespace play {

using nlohmann::json;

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
    if (solid) return press_against(at, kScratchButton);
    // On a rug the button comes as the pet settles.
    for (int attempt = 0; attempt < 3 && !shown(kScratchButton); ++attempt)
        if (!ok("run 0.3")) return false;
    if (!shown(kScratchButton)) return true;  // left for another go
    return press(kScratchButton);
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
        return [this, thing] { return shown(thing); };
    return [this, name] { return !targets("find " + name).empty(); };
}

bool LevelPlayer::chase(const std::string& thing, const There& there) {
    for (int round = 0; round < 6 && there(); ++round) {
        const glm::vec3 at = where(thing);
        if (flat(pet(), at) > 1.2f &&
            !go([&](glm::vec3 p) { return flat(p, at) < 0.9f; }, at, 1.2f))
            return fail("no way to " + thing);
        // Close in by sight, steering at it as it goes.
        if (!close_in([&] { return where(thing); }, {.speed = 0.55f, .cone = 45.0f, .ticks = 40,
                                                      .lost = 1.6f},
                      [&] { return !there(); }) ||
            !let_go(1))
            return false;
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
                   (p.y < at.y - 0.3f || !planner().ledge(p)) && planner().clear_line(p, at);
        };
        if (!go(spot, at, 0.3f)) return true;  // no place to jump from: left for another go
        if (!turn_to(at) || !jump(0.4f, 1.0f, 1.2f, 1.5f)) return false;
    }
    if (must && there()) return fail(thing + " still stands");
    return true;
}

bool LevelPlayer::play_loaded() {
    return run_kinds(true) &&
           check_ended(tries_, 5, {"koberce", "armchair", "mysi", "food", "vases"});
}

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

}  // namespace play
