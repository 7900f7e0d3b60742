// The toggle's state and drawing.
#include "engine/ui/toggle.h"

#include "engine/core/object.h"

namespace engine {

// Holds an on/off state and draws it as a box with a mark. Taps and code both change it through
// set_on, so either way a real change sends one message and a repeated state sends none.
void Toggle::bind(ClassBinder<Toggle>& b) {
    Widget::bind_placement(b);
    b.field("changed_target", &Toggle::changed_target)
        .field("changed_operation", &Toggle::changed_operation)
        .field("background_sprite", &Toggle::background_sprite)
        .field("background_color", &Toggle::background_color)
        .field("check_sprite", &Toggle::check_sprite)
        .field("check_color", &Toggle::check_color)
        .property("is_on", &Toggle::is_on, &Toggle::set_on);
}

Toggle::Toggle() {
    width = 40;
    height = 40;
}

void Toggle::set_on(bool on) {
    if (on == on_) return;
    // Stored before the message is sent, so a receiver that asks is_on() gets the new state.
    on_ = on;
    if (Object* o = changed_target.get(); o && !changed_operation.empty())
        o->send_message(changed_operation, Value(on_));
}

void Toggle::pointer_up(const PointerEvent&, bool inside) {
    // A release outside the box leaves the state alone.
    if (inside) set_on(!on_);
}

void Toggle::draw(UiDrawList& list, const UiRect& rect, float) {
    const std::size_t bg = list.add_sprite(rect, background_sprite, background_color);
    list.at(bg).dimmed = !interactable;
    if (!on_) return;
    // The mark sits inside the box with a fifth of its size as margin.
    const float mx = rect.w * 0.2f, my = rect.h * 0.2f;
    // A 40 by 40 box has margins of 8, which leaves a mark of 24 by 24.
    const std::size_t mark = list.add_sprite(
        {rect.x + mx, rect.y + my, rect.w - 2 * mx, rect.h - 2 * my}, check_sprite, check_color);
    list.at(mark).dimmed = !interactable;
}

}  // namespace engine
