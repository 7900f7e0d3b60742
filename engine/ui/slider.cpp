// The slider's value keeping and change notice.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace engine {

void Slider::bind(ClassBinder<Slider>& b) {
    b.field("min_value", &Slider::min_value)
        .field("max_value", &Slider::max_value)
        .field("interactive", &Slider::interactive)
        .field("changed_target", &Slider::changed_target)
        .field("changed_operation", &Slider::changed_operation)
        .property("value", &Slider::value, &Slider::set_value)
        .property("fraction", &Slider::fraction);
}

void Slider::set_value(float v) {
    if (!std::isfinite(v)) return;  // a NaN would stick and poison every reader
    const float lo = std::min(min_value, max_value);
    const float hi = std::max(min_value, max_value);
    v = std::clamp(v, lo, hi);
    if (v == value_) return;
    value_ = v;
    if (Object* o = changed_target.get(); o && !changed_operation.empty())
        o->send_message(changed_operation, Value(value_));
}

float Slider::fraction() const {
    const float span = max_value - min_value;
    if (span == 0.0f) return 0.0f;
    return std::clamp((value_ - min_value) / span, 0.0f, 1.0f);
}

}  // namespace engine
