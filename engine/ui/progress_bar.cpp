// The bar's value and drawing.
#include "engine/ui/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/sprite.h"

namespace engine {

// Draws a background with a second sprite over it, filled in proportion to a stored value. Writes
// to the value pass through set_value, which keeps it between 0 and 1, so drawing uses it as it
// is. Fill names are checked and turned into a fill by Sprite's own helpers.
void ProgressBar::bind(ClassBinder<ProgressBar>& b) {
    Widget::bind_placement(b);
    b.field("background_sprite", &ProgressBar::background_sprite)
        .field("background_color", &ProgressBar::background_color)
        .field("fill_sprite", &ProgressBar::fill_sprite)
        .field("fill_color", &ProgressBar::fill_color)
        .field("fill_method", &ProgressBar::fill_method)
        .field("fill_origin", &ProgressBar::fill_origin)
        .property("value", &ProgressBar::value, &ProgressBar::set_value);
}

ProgressBar::ProgressBar() {
    width = 400;
    height = 24;
    raycast_target = false;
}

void ProgressBar::set_value(float v) {
    // Clamping would let NaN through, so it is dropped and the old value stays; 1.7 is stored as
    // 1.
    if (std::isnan(v)) return;
    value_ = std::clamp(v, 0.0f, 1.0f);
}

void ProgressBar::draw(UiDrawList& list, const UiRect& rect, float) {
    list.add_sprite(rect, background_sprite, background_color);
    const SpriteFill fill = Sprite::fill_of(fill_method, fill_origin, true, value_);
    if (value_ > 0) list.add_sprite(rect, fill_sprite, fill_color, fill);
}

bool ProgressBar::check_fields(std::string& field, std::string& error) const {
    if (!Widget::check_fields(field, error)) return false;
    if (fill_method == "none")
        return field = "fill_method", error = "a bar needs a fill direction", false;
    if (!Sprite::check_fill(fill_method, fill_origin, error))
        return field = fill_method_from_name(fill_method) ? "fill_origin" : "fill_method", false;
    return true;
}

}  // namespace engine
