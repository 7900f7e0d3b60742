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
    return e.prefs().get_int(profile::kSingle) == profile::kGameSingle;
}

kockaskript* find_pet(engine::World& w) {
    engine::Object* o = w.find_with_tag("Player");
    return o ? o->get_component<kockaskript>() : nullptr;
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
    if (engine::Component* net = pet.object().get_component("prenosinfa")) net->call(op);
}

}  // namespace game::props
