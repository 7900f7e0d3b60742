// The slider's value keeping, change notice, drawing and dragging.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace engine {

// Keeps one number between two bounds and turns it into a bar, or a drag on the bar into the
// number. A drag becomes a fraction of the width, is rounded to a step if there are any, and
// passes through set_fraction to set_value, which does the clamping and sends the change message.
// Drawing runs the other way: fraction() derives the fill and the handle's place from the stored
// value.
void Slider::bind(ClassBinder<Slider>& b) {
    Widget::bind_placement(b);
    b.field("min_value", &Slider::min_value)
        .field("max_value", &Slider::max_value)
        .field("interactive", &Slider::interactive)
        .field("steps", &Slider::steps)
        .field("changed_target", &Slider::changed_target)
        .field("changed_operation", &Slider::changed_operation)
        .field("background_sprite", &Slider::background_sprite)
        .field("background_color", &Slider::background_color)
        .field("fill_sprite", &Slider::fill_sprite)
        .field("fill_color", &Slider::fill_color)
        .field("handle_sprite", &Slider::handle_sprite)
        .field("handle_color", &Slider::handle_color)
        .property("value", &Slider::value, &Slider::set_value)
        .property("fraction", &Slider::fraction);
}

Slider::Slider() {
    width = 300;
    height = 30;
}

void Slider::set_value(float v) {
    if (!std::isfinite(v)) return;  // a NaN would stick and poison every reader
    // The bounds may be given in reverse, and std::clamp needs its low limit first.
    const float lo = std::min(min_value, max_value);
    const float hi = std::max(min_value, max_value);
    v = std::clamp(v, lo, hi);
    // Setting the same value again sends nothing. The new value is stored before the message goes
    // out, so a receiver that reads the slider sees it.
    if (v == value_) return;
    value_ = v;
    if (Object* o = changed_target.get(); o && !changed_operation.empty())
        o->send_message(changed_operation, Value(value_));
}

float Slider::fraction() const {
    const float span = max_value - min_value;
    if (span == 0.0f) return 0.0f;
    // The bounds are plain fields and can move after the value was set, hence the clamp. Reversed
    // bounds work too: from 10 to 0, a value of 8 gives -2 / -10 = 0.2.
    return std::clamp((value_ - min_value) / span, 0.0f, 1.0f);
}

void Slider::set_fraction(float f) {
    if (!std::isfinite(f)) return;
    set_value(min_value + (max_value - min_value) * std::clamp(f, 0.0f, 1.0f));
}

void Slider::pointer_drag(const PointerEvent& e) {
    const UiRect r = screen_rect();
    if (r.w <= 0) return;
    float f = std::clamp((e.pos.x - r.x) / r.w, 0.0f, 1.0f);
    if (steps >= 2) {
        // With 5 steps there are 4 gaps, so 0.6 becomes 2.4, rounds to 2 and lands on 0.5. A
        // single step would divide by zero, so it drags freely.
        const float gaps = float(steps - 1);
        f = std::round(f * gaps) / gaps;
    }
    set_fraction(f);
}

void Slider::draw(UiDrawList& list, const UiRect& rect, float) {
    list.add_sprite(rect, background_sprite, background_color);
    const float f = fraction();
    if (f > 0) {
        SpriteFill fill;
        fill.method = FillMethod::Horizontal;
        fill.amount = f;
        list.add_sprite(rect, fill_sprite, fill_color, fill);
    }
    if (handle_color.a > 0) {
        const float hw = rect.h * 0.6f;  // a handle a little narrower than the bar is tall
        list.add_sprite(
            {rect.x + rect.w * f - hw * 0.5f, rect.y - rect.h * 0.15f, hw, rect.h * 1.3f},
            handle_sprite, handle_color);
    }
}

}  // namespace engine
