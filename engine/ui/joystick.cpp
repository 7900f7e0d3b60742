// The on-screen stick's frame step: turning, touch edges.
#include "engine/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/engine.h"

namespace engine {

void Joystick::bind(ClassBinder<Joystick>& b) {
    b.field("vertical_axis", &Joystick::vertical_axis)
        .field("horizontal_axis", &Joystick::horizontal_axis)
        .field("vertical_speed", &Joystick::vertical_speed)
        .field("horizontal_speed", &Joystick::horizontal_speed)
        .field("controlled", &Joystick::controlled)
        .field("press_target", &Joystick::press_target)
        .field("press_operation", &Joystick::press_operation)
        .field("release_target", &Joystick::release_target)
        .field("release_operation", &Joystick::release_operation)
        .property("vertical", &Joystick::vertical)
        .property("horizontal", &Joystick::horizontal)
        .property("touching", &Joystick::touching);
}

float Joystick::axis(const std::string& name) const {
    if (!active_and_enabled() || !world().has_engine()) return 0.0f;
    const float v = engine().input().get_axis(name);
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

float Joystick::vertical() const { return axis(vertical_axis); }
float Joystick::horizontal() const { return axis(horizontal_axis); }

void Joystick::set_touching(bool on) {
    if (on == touching_) return;
    touching_ = on;
    const ObjectRef& target = on ? press_target : release_target;
    const std::string& op = on ? press_operation : release_operation;
    if (Object* o = target.get(); o && !op.empty()) o->send_message(op);
}

void Joystick::update() {
    const float h = horizontal();
    set_touching(vertical() != 0.0f || h != 0.0f);
    if (Object* o = controlled.get(); o && h != 0.0f)
        o->rotate_around_axis({0, 1, 0}, h * horizontal_speed * engine().time().delta());
}

void Joystick::on_disable() {
    // A stick that goes away mid-touch is a stick let go.
    set_touching(false);
}

}  // namespace engine
