/*
 * Reads the object's Euler angles once at start, then advances y in its own copy and writes all
 * three back at each update.
 */
#include "game/props/rotate.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"

namespace game {

namespace {
// One full turn takes 3.6 seconds.
constexpr float kDegreesPerSecond = 100.0f;
}

void Rotate::bind(engine::ClassBinder<Rotate>& b) {
    b.field("angle", &Rotate::angle);
}

void Rotate::start() {
    angle = object().euler_angles();
}

void Rotate::update() {
    // The stored angle is the master, so a rotation given to the object from elsewhere is
    // overwritten here.
    angle.y += services().time().delta() * kDegreesPerSecond;
    object().set_euler_angles(angle);
}

}  // namespace game
