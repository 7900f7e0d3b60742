// The on-screen stick's frame step (turning, touch edges), its drawing and its finger.
#include "engine/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

// Turns a finger on the stick into two named input axes, and those axes into turning and touch
// messages. Pointer events only write the axes to the input service; update, the properties and
// draw read them back, so any other source of the same axes moves the stick too. In update the
// touch message goes out before controlled is rotated. The forward motion is only computed here,
// by vertical_motion, and not applied.
void Joystick::bind(ClassBinder<Joystick>& b) {
    Widget::bind_placement(b);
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
        .field("base_sprite", &Joystick::base_sprite)
        .field("base_color", &Joystick::base_color)
        .field("knob_sprite", &Joystick::knob_sprite)
        .field("knob_color", &Joystick::knob_color);
}

Joystick::Joystick() {
    width = 240;
    height = 240;
}

namespace {
// Covers speeds that become infinite or NaN after check_fields has run.
float finite_or_zero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

// Stops at the first bad field, with the Widget's own fields checked before these.
bool Joystick::check_fields(std::string& field, std::string& error) const {
    auto fail = [&](const char* f, const char* why) {
        field = f;
        error = why;
        return false;
    };
    if (!Widget::check_fields(field, error)) return false;
    if (vertical_axis.empty()) return fail("vertical_axis", "the axis needs a name");
    if (horizontal_axis.empty()) return fail("horizontal_axis", "the axis needs a name");
    if (!std::isfinite(vertical_speed)) return fail("vertical_speed", "must be a finite number");
    if (!std::isfinite(horizontal_speed))
        return fail("horizontal_speed", "must be a finite number");
    return true;
}

// Gives 0 while the stick is disabled or the world has no engine, so reading it is possible at
// those times. Other values are held to -1 to 1, and NaN becomes 0.
float Joystick::axis(const std::string& name) const {
    if (!active_and_enabled() || !world().has_engine()) return 0.0f;
    const float v = services().input().get_axis(name);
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
// Degrees per second: half deflection at a speed of 90 gives 45, and update multiplies that by the
// frame's time.
float Joystick::turn_rate() const {
    return horizontal() * finite_or_zero(horizontal_speed);
}

void Joystick::set_touching(bool on) {
    if (on == touching_) return;
    // Stored before the message is sent, so a handler that leads back here with the same state
    // does not send it twice.
    touching_ = on;
    const ObjectRef& target = on ? press_target : release_target;
    const std::string& op = on ? press_operation : release_operation;
    if (Object* o = target.get(); o && !op.empty()) o->send_message(op);
}

void Joystick::update() {
    const float h = horizontal();
    // Touching means that either axis is not zero, so a finger resting exactly in the centre does
    // not count.
    set_touching(vertical() != 0.0f || h != 0.0f);
    // The touch message may have switched us off or taken the object away.
    if (!active_and_enabled()) return;
    const float degrees = turn_rate() * services().time().delta();
    if (Object* o = controlled.get(); o && degrees != 0.0f)
        o->rotate_around_axis({0, 1, 0}, degrees);
}

void Joystick::on_disable() {
    // A stick that goes away mid-touch is a stick let go.
    set_touching(false);
    Widget::on_disable();
}

// Writes by axis name, so two sticks with the same names drive the same axes.
void Joystick::set_axes(float horizontal, float vertical) {
    if (!world().has_engine()) return;
    services().input().set_axis(horizontal_axis, horizontal);
    services().input().set_axis(vertical_axis, vertical);
}

void Joystick::pointer_drag(const PointerEvent& e) {
    const UiRect r = screen_rect();
    const float radius = std::min(r.w, r.h) * 0.5f;
    // Keeps an empty rectangle from causing a division by zero; NaN fails the test as well.
    if (!(radius > 0)) return;
    glm::vec2 d = (e.pos - r.center()) / radius;
    // On a stick 240 wide the radius is 120. A pointer 60 to the right gives 0.5; one 240 to the
    // right gives 2, which is scaled back to length 1 with its direction kept.
    if (const float len = std::sqrt(d.x * d.x + d.y * d.y); len > 1.0f) d /= len;
    set_axes(d.x, -d.y);  // the screen's y grows downwards; forward is up
}

void Joystick::pointer_up(const PointerEvent&, bool) {
    set_axes(0, 0);
}

void Joystick::pointer_cancel() {
    set_axes(0, 0);
}

void Joystick::draw(UiDrawList& list, const UiRect& rect, float) {
    list.add_sprite(rect, base_sprite, base_color);
    // The knob shows the axes whoever sets them: a finger, the keys or the runner.
    const float radius = std::min(rect.w, rect.h) * 0.5f;
    const float knob = radius * 0.8f;
    // With radius 120 the knob is 96 wide and its centre moves up to 72 along an axis, so its edge
    // just reaches the base's edge. The vertical axis is negated because the screen's y grows
    // downwards.
    const glm::vec2 c =
        rect.center() + glm::vec2(horizontal(), -vertical()) * (radius - knob * 0.5f);
    list.add_sprite({c.x - knob * 0.5f, c.y - knob * 0.5f, knob, knob}, knob_sprite, knob_color);
}

}  // namespace engine
