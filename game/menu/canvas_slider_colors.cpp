// The colour bar's blend between neighbouring colours of its list.
#include "game/menu/canvas_slider_colors.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace game {

void CanvasSliderColors::bind(engine::ClassBinder<CanvasSliderColors>& b) {
    b.field("sprite", &CanvasSliderColors::sprite)
        .field("colors", &CanvasSliderColors::colors)
        .field("mBar", &CanvasSliderColors::mBar)
        .field("mSprite", &CanvasSliderColors::mSprite);
}

void CanvasSliderColors::start() {
    // The reference stores an object id, so the lookup only decides between this object's id and
    // an empty one. Whatever the scene had bound here is overwritten.
    mBar = engine::CompRef<engine::Slider>(
        object().get_component<engine::Slider>() ? object().id() : engine::ObjectId{});
    mSprite = engine::CompRef<engine::Sprite>(
        object().get_component<engine::Sprite>() ? object().id() : engine::ObjectId{});
    // Colours the image at once, before the first update.
    refresh();
}

// Treats the list as n - 1 equal spans and mixes the two ends of the span f falls in. With red,
// yellow, green and f = 0.75, x is 1.5, b is 1 and t is 0.5, giving {0.5, 1, 0, 1}.
std::optional<engine::Color> CanvasSliderColors::blend(const std::vector<engine::Color>& colors,
                                                       float f) {
    if (colors.empty() || std::isnan(f)) return std::nullopt;
    const int n = int(colors.size());
    // Clamped first only so that the integer below is defined; the ends stay the end colours.
    const double x = std::clamp(double(f), -1.0, 2.0) * double(n - 1);
    // Floor, not a plain cast: -0.5 must become -1 to reach the front colour.
    const int b = int(std::floor(x));
    if (b < 0) return colors.front();
    // Also catches f = 1 and a one-colour list, so reading b + 1 below stays in range.
    if (b + 1 >= n) return colors.back();
    const float t = float(x - b);
    const engine::Color &lo = colors[std::size_t(b)], &hi = colors[std::size_t(b) + 1];
    return engine::Color{lo.r + (hi.r - lo.r) * t, lo.g + (hi.g - lo.g) * t,
                         lo.b + (hi.b - lo.b) * t, lo.a + (hi.a - lo.a) * t};
}

void CanvasSliderColors::refresh() {
    engine::Sprite* target = sprite.get();
    if (!target || colors.empty()) return;
    float f = 0.0f;
    if (const engine::Slider* s = mBar.get())
        f = s->value() / 100.0f;
    else if (const engine::Sprite* img = mSprite.get())
        f = img->fill_amount();
    else
        return;  // nothing to read a value from
    const std::optional<engine::Color> c = blend(colors, f);
    if (!c) return;
    // The blended alpha is dropped, so the image keeps its own transparency.
    target->color = {c->r, c->g, c->b, target->color.a};
}

}  // namespace game
