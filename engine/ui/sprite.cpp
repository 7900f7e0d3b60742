// The sprite's fill and drawing.
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Draws one image in a tint, whole or filled in part. The fill is stored as names, and each draw
// converts them through fill_of, which replaces names it does not know with defaults. check_fields
// is the strict side: it refuses such names and reports the field and the reason.
void Sprite::bind(ClassBinder<Sprite>& b) {
    Widget::bind_placement(b);
    b.field("sprite", &Sprite::sprite)
        .field("color", &Sprite::color)
        .field("fill_method", &Sprite::fill_method)
        .field("fill_origin", &Sprite::fill_origin)
        .field("fill_clockwise", &Sprite::fill_clockwise)
        .property("fill_amount", &Sprite::fill_amount, &Sprite::set_fill_amount);
}

void Sprite::set_fill_amount(float amount) {
    if (std::isnan(amount)) return;  // a NaN would stick and poison every reader
    // Infinities get past the NaN test and end at 0 or 1 here.
    fill_amount_ = std::clamp(amount, 0.0f, 1.0f);
}

SpriteFill Sprite::fill() const {
    return fill_of(fill_method, fill_origin, fill_clockwise, fill_amount_);
}

SpriteFill Sprite::fill_of(std::string_view method, std::string_view origin, bool clockwise,
                           float amount) {
    SpriteFill f;
    // An unknown method name becomes None, so drawing carries on without a fill.
    f.method = fill_method_from_name(method).value_or(FillMethod::None);
    const FillOrigin usual = f.method == FillMethod::Vertical ? FillOrigin::Bottom
                             : f.method == FillMethod::Radial ? FillOrigin::Top
                                                              : FillOrigin::Left;
    // An empty or unknown origin takes the method's usual start: "vertical" with "" starts at the
    // bottom. Whether a known origin suits the method is tested in check_fill, not here.
    f.origin = origin.empty() ? usual : fill_origin_from_name(origin).value_or(usual);
    f.clockwise = clockwise;
    f.amount = amount;
    return f;
}

void Sprite::draw(UiDrawList& list, const UiRect& rect, float scale) {
    list.add_sprite(rect, sprite, color, fill(), scale);
}

bool Sprite::check_fill(std::string_view method, std::string_view origin, std::string& error) {
    auto m = fill_method_from_name(method);
    // The comma stores the message first and then yields false as the result.
    if (!m) return error = "wants \"none\", \"horizontal\", \"vertical\" or \"radial\"", false;
    // An empty origin suits every method, since fill_of picks the start.
    if (origin.empty()) return true;
    auto o = fill_origin_from_name(origin);
    if (!o || !fill_origin_fits(*m, *o)) {
        error = *m == FillMethod::Horizontal ? "a horizontal fill starts \"left\" or \"right\""
                : *m == FillMethod::Vertical ? "a vertical fill starts \"bottom\" or \"top\""
                                             : "wants \"left\", \"right\", \"bottom\" or \"top\"";
        return false;
    }
    return true;
}

bool Sprite::check_fields(std::string& field, std::string& error) const {
    if (!Widget::check_fields(field, error)) return false;
    // The method is tested first so that a bad one is blamed on its own field and not on the
    // origin. check_fill then fails on that same name and supplies the error text.
    if (!fill_method_from_name(fill_method)) {
        field = "fill_method";
        return check_fill(fill_method, fill_origin, error);
    }
    if (!check_fill(fill_method, fill_origin, error)) return field = "fill_origin", false;
    return true;
}

}  // namespace engine
