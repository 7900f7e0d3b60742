// The scene lint over the quest target table.
#include "scene_lint.h"

#include <map>
#include <set>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/pet/kockaskript.h"
#include "game/pet/quest_table.h"
#include "game/pet/quest_targets.h"
#include "game/profile/level_catalogue.h"
#include "game/props/destructible.h"

namespace testkit {

namespace {

// Loads scenes one at a time into the caller's engine and appends what is wrong to one LintReport.
// Each object is matched against the quest target table: reachable targets are gathered per quest,
// the others become faults. For a level with a wired pet, the gathered sets are then weighed
// against the maximums held in the pet's quests, so the pass over the objects has to come first.
// Faults carry the scene's name in front and objects their full path.
std::string path_of(const engine::Object& o) {
    return o.parent() ? path_of(*o.parent()) + "/" + o.name() : o.name();
}

// The Christmas level is tested by name, so it counts as a level even if by_scene has no entry for
// it.
bool is_level(std::string_view scene) {
    return game::levels::by_scene(scene).has_value() || scene == game::levels::kChristmas;
}

// The level's pet controller, when its quest rows are wired (a level still being built has
// none).
const game::kockaskript* wired_pet(engine::World& world) {
    engine::Object* pet = world.find_with_tag("Player", true);
    const auto* k = pet ? pet->get_component<game::kockaskript>() : nullptr;
    return k && !k->quests().questy.empty() ? k : nullptr;
}

}  // namespace

// Object and template faults are gathered before the level test, so they are reported for
// placeholders and for scenes that are not levels too.
void lint_scene(engine::Engine& engine, std::string_view scene, LintReport& report) {
    const std::string at = std::string(scene) + ": ";
    auto fault = [&](const std::string& what) { report.faults.push_back(at + what); };
    // Quests are set up as in single-player, where the maximums the level needs apply.
    engine.prefs().set_int("single", 1);
    std::string error;
    // A scene that does not load gives this one fault and ends here; lint_catalogue goes on with
    // the next.
    if (!engine.scenes().load(scene, &error)) return fault("does not load: " + error);
    engine.frame(1.0 / 60.0);

    // A set counts an object once per quest even if it matches two rows, as a food target could by
    // its tag and by its Destructible. The pointers belong to the loaded scene and are not kept
    // past this call.
    std::map<game::Quest, std::set<const engine::Object*>> found;
    for (engine::Object* o : engine.world().all_objects()) {
        for (const game::QuestTarget& t : game::quest_targets()) {
            if (!game::target_matches(t, *o)) continue;
            std::string why;
            if (game::target_reachable(t, *o, why))
                found[t.quest].insert(o);
            else
                fault("\"" + path_of(*o) + "\" (" + game::describe(t) + ", counts " +
                      std::string(game::quest_info(t.quest).counter_name) + ") " + why);
        }
        if (const auto* d = o->get_component<game::Destructible>())
            if (!d->fracturedPrefab.empty() && !engine.scenes().has_template(d->fracturedPrefab))
                fault("\"" + path_of(*o) + "\" breaks into template \"" + d->fracturedPrefab +
                      "\", which does not exist");
    }

    if (!is_level(scene)) return;
    const game::kockaskript* pet = wired_pet(engine.world());
    if (!pet) {
        report.placeholders.emplace_back(scene);
        return;
    }
    report.levels.emplace_back(scene);
    for (game::Quest q : game::quests_of(game::levels::quest_set(scene))) {
        const game::QuestInfo& info = game::quest_info(q);
        std::string kinds;
        bool once = false;
        for (const game::QuestTarget& t : game::quest_targets())
            if (t.quest == q) {
                kinds += (kinds.empty() ? "" : " or ") + game::describe(t);
                // One row marked once is enough to make the whole quest need its full maximum;
                // otherwise a single reachable object will do. With koberceMax 3 and one good
                // carpet, the fault says 3 are needed and the scene has 1.
                once = once || t.once;
            }
        const std::string counter(info.counter_name);
        if (kinds.empty()) {
            fault("quest " + counter + ": the quest target table knows nothing that counts it");
            continue;
        }
        // QuestInfo holds a pointer to the member, so the same line reads koberceMax for one quest
        // and mysiMax for another.
        const int max = pet->quests().*info.max;
        const int needed = once ? max : 1;
        // Indexing the map makes an empty set for a quest with no reachable object, which gives 0.
        const int have = int(found[q].size());
        if (have < needed)
            fault("quest " + counter + " needs " + std::to_string(needed) + " (" +
                  std::string(info.max_name) + " " + std::to_string(max) + ") of " + kinds +
                  ", the scene has " + std::to_string(have));
    }
}

LintReport lint_catalogue(engine::Engine& engine) {
    LintReport report;
    for (const std::string& scene : engine.scenes().scene_names())
        lint_scene(engine, scene, report);
    return report;
}

}  // namespace testkit
