/*
 * Looks the pet up once at start, then hands each object entering the trigger to ball_arrived,
 * which does the tag and game-type checks.
 */
#include "game/props/mic_trigger.h"

#include "engine/core/world.h"
#include "game/pet/kockaskript.h"
#include "game/props/props_common.h"

namespace game {

void micTrigger::bind(engine::ClassBinder<micTrigger>&) {}

void micTrigger::start() {
    skript = props::find_pet_ref(world());
}

void micTrigger::on_trigger_enter(engine::Object& other) {
    props::ball_arrived(services(), skript, other, "BallSlide");
}

}  // namespace game
