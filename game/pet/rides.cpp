// The rides' small operations and their contact rows (still to come: each lets the contact's
// handling go on).
#include "game/pet/rides.h"

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/pet/kockaskript.h"

namespace game {

namespace {
constexpr float kSlideNear = 10.0f;  // m
}  // namespace

void Rides::RPCSkate() {
    SkateRPCStart = false;
}

void Rides::predniCollider() {
    engine::Collider* c = predniKollider.get();
    engine::Object* slide = skluzavkaObjekt.get();
    if (!c || !slide) return;
    c->set_enabled(glm::distance(pet_.object().position(), slide->position()) >= kSlideNear);
}

ContactFlow Rides::floor_touched(engine::Object&) {
    return ContactFlow::Continue;
}
ContactFlow Rides::carousel_score(engine::Object&) {
    return ContactFlow::Continue;
}
ContactFlow Rides::slide(engine::Object&) {
    return ContactFlow::Continue;
}
ContactFlow Rides::board_carousel(engine::Object&) {
    return ContactFlow::Continue;
}
ContactFlow Rides::carousel_ride(engine::Object&) {
    return ContactFlow::Continue;
}
ContactFlow Rides::trampoline_bounce(engine::Object&) {
    return ContactFlow::Continue;
}
ContactFlow Rides::skate_offered(engine::Object&) {
    return ContactFlow::Continue;
}
ContactFlow Rides::carousel_left(engine::Object&) {
    return ContactFlow::Continue;
}
ContactFlow Rides::skate_left(engine::Object&) {
    return ContactFlow::Continue;
}
ContactFlow Rides::trampoline_left(engine::Object&) {
    return ContactFlow::Continue;
}

}  // namespace game
