/*
 * Finds the pet's controller by tag and passes scoring operations on to it. Lookups give null, or
 * an empty reference, when the tagged object or its controller is absent. No state is kept here:
 * the game type comes from the prefs at each call, and the ball's own tag records whether it has
 * counted.
 */
#include "game/props/props_common.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/pet/kockaskript.h"
#include "game/profile/profile_keys.h"

namespace game::props {

bool single_player(engine::Services& e) {
    return game_type(e) == profile::kGameSingle;
}

int game_type(engine::Services& e) {
    return int(e.prefs().get_int(profile::kSingle));
}

kockaskript* find_pet(engine::World& w) {
    // Only the one object the world returns is examined; if it has no controller the result is
    // null, with no search for another.
    engine::Object* o = w.find_with_tag("Player");
    return o ? o->get_component<kockaskript>() : nullptr;
}

engine::CompRef<kockaskript> find_pet_ref(engine::World& w) {
    kockaskript* pet = find_pet(w);
    // Built from the object's id, so a holder can keep it across frames and test get() at each
    // use.
    return pet ? engine::CompRef<kockaskript>(pet->object().id()) : engine::CompRef<kockaskript>();
}

void ball_arrived(engine::Services& e, const engine::CompRef<kockaskript>& pet,
                  engine::Object& ball, std::string_view op) {
    if (!ball.compare_tag("Ball") || !single_player(e)) return;
    // Untagged before the call, so a second arrival fails the tag test above. The ball is used up
    // even if the pet no longer resolves.
    ball.set_tag("Untagged");
    if (kockaskript* k = pet.get()) k->call(op);
}

kockaskript* pet_of(engine::Object* o) {
    if (!o || !o->compare_tag("Player")) return nullptr;
    return o->get_component<kockaskript>();
}

// Sent, not called: the score belongs to the level end, and every script of the pet's object
// that keeps a score hears it.
void credit_pet(kockaskript& pet, std::string_view op) {
    pet.object().send_message(op);
}

void credit_networked_pet(kockaskript& pet, std::string_view op) {
    // Looked up by component name and called directly, so just this component gets the operation,
    // unlike the message in credit_pet.
    if (engine::Component* net = pet.object().get_component("prenosinfa")) net->call(op);
}

}  // namespace game::props
