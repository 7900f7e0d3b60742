// Widget placement names, registration with the interface, screen geometry.
#include "engine/ui/widget.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Null when the world has no engine; the callers below test for that and fall back to neutral
// values or do nothing.
UiSystem* Widget::ui() const {
    return world().has_engine() ? &services().ui() : nullptr;
}

double Widget::ui_time() const {
    return world().has_engine() ? services().time().unscaled_time() : 0.0;
}

UiRect Widget::screen_rect() const {
    UiSystem* s = ui();
    return s ? s->rect_of(object()) : UiRect{};
}

float Widget::ui_scale() const {
    UiSystem* s = ui();
    return s ? s->scale_of(object()) : 1.0f;
}

void Widget::draw(UiDrawList&, const UiRect&, float) {}

void Widget::on_enable() {
    if (UiSystem* s = ui()) s->add_widget(*this);
}

// The system holds raw widget pointers, so a widget must leave its list before it goes away.
void Widget::on_disable() {
    if (UiSystem* s = ui()) s->remove_widget(*this);
}

// Stops at the first bad field; `field` and `error` stay untouched on success. The comma
// expressions fill both, then return false.
bool Widget::check_fields(std::string& field, std::string& error) const {
    if (anchor != "stretch" && !align_from_name(anchor))
        return field = "anchor",
               error = "wants \"stretch\" or an alignment such as \"upper_left\", \"center\"",
               false;
    if (!align_from_name(pivot))
        return field = "pivot", error = "wants an alignment such as \"upper_left\", \"center\"",
               false;
    // Stretch adds the size to the parent's, so -20 insets it; with "center", -20 is refused.
    // Negating `>=` also rejects NaN.
    if (!(width >= 0 || anchor == "stretch"))
        return field = "width", error = "must be 0 or more", false;
    if (!(height >= 0 || anchor == "stretch"))
        return field = "height", error = "must be 0 or more", false;
    return true;
}

}  // namespace engine
