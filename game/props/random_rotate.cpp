/*
 * Adds the same small turn to the object's local rotation at each update, without using the frame
 * time.
 */
#include "game/props/random_rotate.h"

#include "engine/core/object.h"

namespace game {

void randomRotate::bind(engine::ClassBinder<randomRotate>& b) {
    b.field("x", &randomRotate::x).field("y", &randomRotate::y).field("z", &randomRotate::z);
}

void randomRotate::update() {
    // The step is multiplied on the right, so it turns about the object's own, already tumbled
    // axes.
    object().set_local_rotation(object().local_rotation() * engine::quat_from_euler({x, y, z}));
}

}  // namespace game
