// The label's text, drawing and highlight.
#include "engine/ui/label.h"

#include <cmath>
#include <numbers>

#include "engine/ui/ui_system.h"

namespace engine {

void Label::bind(ClassBinder<Label>& b) {
    Widget::bind_placement(b);
    b.property("text", &Label::text, &Label::set_text)
        .field("font", &Label::font)
        .field("font_size", &Label::font_size)
        .field("color", &Label::color)
        .field("alignment", &Label::alignment)
        .field("bold", &Label::bold)
        .field("wrap", &Label::wrap)
        .field("highlight_seconds", &Label::highlight_seconds)
        .field("highlight_scale", &Label::highlight_scale)
        .field("highlight_color", &Label::highlight_color)
        .property("highlighting", &Label::highlighting)
        .method("highlight", &Label::highlight);
}

Label::Label() {
    width = 300;
    height = 40;
    raycast_target = false;  // captions let presses through to what they label
}

void Label::set_text(const std::string& text) {
    // Counters rewrite their text every frame; the same text needs no new glyphs.
    if (noted_ && text == text_) return;
    text_ = text;
    // Glyphs the atlas lacks are baked before this frame's drawing.
    UiSystem* s = ui();
    if (s) s->fonts().note(text_);
    noted_ = s != nullptr;
}

void Label::highlight() {
    highlight_start_ = ui_time();
}

bool Label::highlighting() const {
    if (highlight_start_ < 0 || !(highlight_seconds > 0)) return false;
    const double t = ui_time() - highlight_start_;
    return t >= 0 && t < highlight_seconds;
}

float Label::highlight_amount() const {
    if (highlight_start_ < 0 || !(highlight_seconds > 0)) return 0.0f;
    const double t = (ui_time() - highlight_start_) / highlight_seconds;
    if (t < 0 || t >= 1) return 0.0f;
    return float(std::sin(t * std::numbers::pi));
}

void Label::draw(UiDrawList& list, const UiRect& rect, float scale) {
    if (text_.empty()) return;
    UiRect r = rect;
    Color c = color;
    if (const float h = highlight_amount(); h > 0) {
        const float s = 1.0f + (highlight_scale - 1.0f) * h;
        // It swells about its pivot as a scale would: a row hung on the screen's left edge
        // grows rightwards instead of out of the screen.
        const glm::vec2 pv = align_point(align_from_name(pivot).value_or(UiAlign::MiddleCenter));
        const glm::vec2 at = rect.min() + pv * glm::vec2(rect.w, rect.h);
        r = {at.x - pv.x * rect.w * s, at.y - pv.y * rect.h * s, rect.w * s, rect.h * s};
        c = {color.r + (highlight_color.r - color.r) * h,
             color.g + (highlight_color.g - color.g) * h,
             color.b + (highlight_color.b - color.b) * h,
             color.a + (highlight_color.a - color.a) * h};
        scale *= s;
    }
    UiTextStyle style;
    style.font = font;
    style.size = font_size * scale;
    style.align = align_from_name(alignment).value_or(UiAlign::MiddleCenter);
    style.bold = bold;
    style.wrap = wrap;
    list.add_text(r, text_, style, c);
}

bool Label::check_fields(std::string& field, std::string& error) const {
    if (!Widget::check_fields(field, error)) return false;
    if (!align_from_name(alignment))
        return field = "alignment", error = "wants an alignment such as \"middle_left\"", false;
    if (!(font_size > 0)) return field = "font_size", error = "must be above 0", false;
    return true;
}

}  // namespace engine
