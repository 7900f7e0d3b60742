// The button's press cycle and the calls of its bound operations.
#include "engine/ui/button.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Button::bind(ClassBinder<Button>& b) {
    Widget::bind_placement(b);
    b.field("target", &Button::target)
        .field("operation", &Button::operation)
        .field("argument", &Button::argument)
        .field("press_operation", &Button::press_operation)
        .field("hold_operation", &Button::hold_operation)
        .field("release_operation", &Button::release_operation)
        .field("sprite", &Button::sprite)
        .field("color", &Button::color)
        .field("pressed_color", &Button::pressed_color)
        .field("disabled_color", &Button::disabled_color)
        .field("text", &Button::text)
        .field("font", &Button::font)
        .field("font_size", &Button::font_size)
        .field("text_color", &Button::text_color)
        .field("focus_color", &Button::focus_color)
        .property("held", &Button::held);
}

Button::Button() {
    width = 160;
    height = 60;
}

// An unset target means the button's own object, but a target that was set and no longer resolves
// gives null. Callers must test for null, and a button that lost its target does not fall back to
// calling itself.
Object* Button::target_object() const {
    return target.id().valid() ? target.get() : &object();
}

namespace {

// The argument as its operation takes it: JSON when it reads as JSON ("3", "true"), else text.
Value argument_value(const std::string& text, ValueType want, std::string& error, bool& ok) {
    // Starts as plain text and stays so when the text is not a JSON boolean or number, leaving
    // coerce to accept or refuse it.
    Value raw(text);
    // An operation that wants text skips the parsing, so "3" reaches it as text and not as a
    // number.
    if (want != ValueType::String) {
        // With exceptions off, bad JSON gives a discarded value that fails the type tests below.
        // Integers are tested before numbers in general because is_number() is true for both: "3"
        // becomes an integer, "2.5" a double.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_boolean())
            raw = Value(j.get<bool>());
        else if (j.is_number_integer())
            raw = Value(j.get<int64_t>());
        else if (j.is_number())
            raw = Value(j.get<double>());
    }
    Value out;
    ok = coerce(raw, want, ValueType::Null, nullptr, out, error);
    return out;
}

// The first component in order that has the operation wins. fire() takes the argument's type from
// it, and check_fields() uses it to see that a name exists.
const MethodInfo* find_method(const Object& o, std::string_view op) {
    for (Component* c : o.components())
        if (const MethodInfo* m = c->class_info().method(op)) return m;
    return nullptr;
}

}  // namespace

void Button::fire(const std::string& op) {
    if (op.empty()) return;
    Object* t = target_object();
    if (!t) {
        world().log("button " + object().path() + ": its target is gone; " + op + " not called");
        return;
    }
    Value arg;
    if (!argument.empty()) {
        // The operations share one argument text, converted on each call to the type the called
        // one declares. If the operation is not found or takes nothing, the text is ignored and
        // the empty value is sent.
        if (const MethodInfo* m = find_method(*t, op); m && m->arg != ValueType::Null) {
            std::string error;
            bool ok = false;
            arg = argument_value(argument, m->arg, error, ok);
            // A failed conversion drops the whole call, so the operation does not run with a wrong
            // or empty argument.
            if (!ok) {
                world().log("button " + object().path() + ": argument of " + op + ": " + error);
                return;
            }
        }
    }
    t->send_message(op, arg, true);
}

bool Button::click(std::string& error) {
    if (!object().active_in_hierarchy() || object().destroying()) {
        error = "\"" + object().path() + "\" is hidden";
        return false;
    }
    if (!shown() || !interactable) {
        error = "\"" + object().path() + "\" is disabled";
        return false;
    }
    const PointerEvent e{0, screen_rect().center()};
    // Runs the same handlers as real input, so operations fire in the order press, hold, release,
    // tap.
    pointer_down(e);
    // An operation may hide or disable the button mid-tap: the rest of the tap is lost,
    // as it would be under a finger.
    if (held_) pointer_held();
    if (held_) pointer_up(e, true);
    return true;
}

void Button::pointer_down(const PointerEvent&) {
    // Set before the call, so an operation that disables the button has the last word:
    // on_disable() clears the flag and it stays cleared.
    held_ = true;
    fire(press_operation);
}

void Button::pointer_held() {
    if (held_) fire(hold_operation);
}

void Button::pointer_up(const PointerEvent&, bool inside) {
    // A press that was cancelled or cut off by disabling ends here without any operation.
    if (!held_) return;
    // Cleared before the calls, so the operations see the button as released and a nested
    // pointer_up() does nothing. Sliding off before letting go fires release_operation but not
    // operation.
    held_ = false;
    fire(release_operation);
    if (inside) fire(operation);
}

void Button::pointer_cancel() {
    // Drops the press without firing release_operation; a pointer_up() that follows returns at
    // once.
    held_ = false;
}

void Button::on_disable() {
    // Without this, a button disabled in mid-press would still count as held when enabled again.
    held_ = false;
    Widget::on_disable();
}

void Button::draw(UiDrawList& list, const UiRect& rect, float scale) {
    // Disabled wins over held, so a button made non-interactable during a press shows the disabled
    // color.
    const Color bg = !interactable ? disabled_color : held_ ? pressed_color : color;
    if (ui() && ui()->focused_button() == this) {
        // The frame is a larger rectangle added before the sprite, leaving a border of this width
        // around it. It is at least 2 pixels: a scale of 0.2 would give 1, while a scale of 2
        // gives 10.
        const float m = std::max(2.0f, 5.0f * scale);  // reference pixels of frame
        list.add_rect({rect.x - m, rect.y - m, rect.w + 2 * m, rect.h + 2 * m}, focus_color);
    }
    list.add_sprite(rect, sprite, bg, {}, scale);
    if (!text.empty()) {
        UiTextStyle style;
        style.font = font;
        style.size = font_size * scale;
        style.align = UiAlign::MiddleCenter;
        const std::size_t i = list.add_text(rect, text, style, text_color);
        list.at(i).dimmed = !interactable;
    }
}

bool Button::check_fields(std::string& field, std::string& error) const {
    if (!Widget::check_fields(field, error)) return false;
    if (!FontLibrary::known_name(font))
        return field = "font", error = "wants \"title\" or \"body\" (or nothing)", false;
    const Object* t = target_object();
    if (!t) return true;  // a reference to nothing: the scene loader reports it
    const std::pair<const char*, const std::string*> ops[] = {
        {"operation", &operation},
        {"press_operation", &press_operation},
        {"hold_operation", &hold_operation},
        {"release_operation", &release_operation}};
    for (const auto& [name, op] : ops) {
        // Empty names are allowed and skipped, and the first unknown one is reported under its own
        // field. The argument is not tried here; a failed conversion shows up only in the log from
        // fire().
        if (op->empty() || find_method(*t, *op)) continue;
        field = name;
        error = "no component of \"" + t->path() + "\" has the operation \"" + *op + "\"";
        return false;
    }
    return true;
}

}  // namespace engine
