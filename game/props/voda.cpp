/*
 * Looks the pet up once at start, then passes it to ball_arrived with each object that enters the
 * trigger.
 */
#include "game/props/voda.h"

#include "engine/core/world.h"
#include "game/pet/kockaskript.h"
#include "game/props/props_common.h"

namespace game {

void voda::bind(engine::ClassBinder<voda>&) {}

void voda::start() {
    skript = props::find_pet_ref(world());
}

void voda::on_trigger_enter(engine::Object& other) {
    props::ball_arrived(services(), skript, other, "BallFontana");
}

}  // namespace game
