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
        .property("touching", &Joystick::touching)
        .check(&Joystick::check_fields);
}

namespace {
float finite_or_zero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

bool Joystick::check_fields(std::string& field, std::string& error) const {
    auto fail = [&](const char* f, const char* why) {
        field = f;
        error = why;
        return false;
    };
    if (vertical_axis.empty()) return fail("vertical_axis", "the axis needs a name");
    if (horizontal_axis.empty()) return fail("horizontal_axis", "the axis needs a name");
    if (!std::isfinite(vertical_speed)) return fail("vertical_speed", "must be a finite number");
    if (!std::isfinite(horizontal_speed))
        return fail("horizontal_speed", "must be a finite number");
    return true;
}

float Joystick::axis(const std::string& name) const {
    if (!active_and_enabled() || !world().has_engine()) return 0.0f;
    const float v = engine().input().get_axis(name);
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

float Joystick::vertical() const {
    return axis(vertical_axis);
}
float Joystick::horizontal() const {
    return axis(horizontal_axis);
}
float Joystick::vertical_motion() const {
    return vertical() * finite_or_zero(vertical_speed);
}
float Joystick::turn_rate() const {
    return horizontal() * finite_or_zero(horizontal_speed);
}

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
    // The touch message may have switched us off or taken the object away.
    if (!active_and_enabled()) return;
    const float degrees = turn_rate() * engine().time().delta();
    if (Object* o = controlled.get(); o && degrees != 0.0f)
        o->rotate_around_axis({0, 1, 0}, degrees);
}

void Joystick::on_disable() {
    // A stick that goes away mid-touch is a stick let go.
    set_touching(false);
}

}  // namespace engine
