// What the breakable and falling props share: the game type, the pet of a single-player level
// and the networked pet of a room.
#pragma once

#include <string_view>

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
// The pet controller of the object tagged "Player", or nullptr.
kockaskript* find_pet(engine::World& w);
// The pet controller on an object tagged "Player", or nullptr for anything else.
kockaskript* pet_of(engine::Object* o);
// A score operation of the pet controller ("odmena", "odmenaTV") sent to the pet's object.
void credit_pet(kockaskript& pet, std::string_view op);
// The same operation on the networked pet beside the pet controller in a room, if it is there.
void credit_networked_pet(kockaskript& pet, std::string_view op);

}  // namespace props
}  // namespace game
