// Rides: the slides, the carousel, the trampoline and the skateboards. Their flags and scene
// references are here; the ride rows of the contact tables call these handlers, which do
// nothing yet and let the handling go on.
#pragma once

#include <vector>

#include "engine/core/refs.h"
#include "game/pet/contact_rules.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace game {

class kockaskript;

class Rides {
  public:
    explicit Rides(kockaskript& pet) : pet_(pet) {}

    engine::ObjectRef parentObj;  // carries the slides' animator
    engine::ObjectRef kocka;      // re-parented on the carousel
    // 0 the board under the pet while riding, 1 the level's skateboard.
    std::vector<engine::ObjectRef> skateObjekty;
    engine::ObjectRef skluzavkaObjekt;                 // the slide, for predniCollider
    engine::CompRef<engine::Collider> predniKollider;  // front collider, off near the slide

    bool naSkatu = false, trampoline = false, kolotoc = false, skluzavka = false;
    bool SkateRPCStart = false;  // the pet woke less than 0.5 s ago

    void RPCSkate();  // end of the skateboard start window
    void predniCollider();

    // Contact rows, in the order the tables run them.
    ContactFlow floor_touched(engine::Object& other);      // tag "podlaha"
    ContactFlow carousel_score(engine::Object& other);     // name "kolotoc_karusol"; may stop
    ContactFlow slide(engine::Object& other);              // tag "Skluzavka"; may stop
    ContactFlow board_carousel(engine::Object& other);     // tag "karusel"; may stop
    ContactFlow carousel_ride(engine::Object& other);      // tag "Kolotoc"
    ContactFlow trampoline_bounce(engine::Object& other);  // tag "Trampolina"
    ContactFlow skate_offered(engine::Object& other);      // tags "skate1" to "skate3"
    ContactFlow carousel_left(engine::Object& other);      // leaving tag "karusel"
    ContactFlow skate_left(engine::Object& other);         // leaving a skateboard's tag
    ContactFlow trampoline_left(engine::Object& other);    // leaving tag "Trampolina"

  private:
    kockaskript& pet_;
};

}  // namespace game
