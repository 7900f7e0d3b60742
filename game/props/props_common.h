// What the breakable and falling props share: the game type, the pet of a single-player level
// and the networked pet of a room.
#pragma once

#include <string_view>

#include "engine/core/refs.h"

namespace engine {
class Component;
class Object;
class Services;
class World;
}  // namespace engine

namespace game {

class kockaskript;

namespace props {

// Game type 1, read at every use.
bool single_player(engine::Services& e);
// The stored game type itself (1 single-player, 0 a room), for props that tell 0 apart from
// every other value.
int game_type(engine::Services& e);
// The pet controller of the object tagged "Player", or nullptr.
kockaskript* find_pet(engine::World& w);
// The pet controller on an object tagged "Player", or nullptr for anything else.
kockaskript* pet_of(engine::Object* o);
// The same, as a reference that notices the pet going away.
engine::CompRef<kockaskript> find_pet_ref(engine::World& w);
// A ball tagged "Ball" reached a pool or a slide's goal: in a single-player level it loses its
// tag, so that it counts once, and `pet` counts it with its operation `op`. Rooms ignore it.
void ball_arrived(engine::Services& e, const engine::CompRef<kockaskript>& pet,
                  engine::Object& ball, std::string_view op);
// A score operation of the pet controller ("odmena", "odmenaTV") sent to the pet's object.
void credit_pet(kockaskript& pet, std::string_view op);
// The same operation on the networked pet beside the pet controller in a room, if it is there.
void credit_networked_pet(kockaskript& pet, std::string_view op);

}  // namespace props
}  // namespace game
