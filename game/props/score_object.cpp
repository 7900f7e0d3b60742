#include "game/props/score_object.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/pet/kockaskript.h"
#include "game/props/props_common.h"

namespace game {

namespace {
constexpr float kHardImpact = 3.5f;  // m/s; exactly this much is no hit
}  // namespace

void ScoreObject::bind(engine::ClassBinder<ScoreObject>&) {}

void ScoreObject::on_collision_enter(const engine::Collision& c) {
    if (c.impact_speed() <= kHardImpact) return;
    if (kockaskript* pet = props::find_pet(world())) pet->call("odmena");
    engine::Object* other = c.other_object();
    // The pet itself keeps its tag: every lookup of the level's pet goes through it.
    if (other && !other->compare_tag("Player")) other->set_tag("Untagged");
}

}  // namespace game
