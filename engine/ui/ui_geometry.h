// Sprite fills: which part of a sprite shows for a fill amount (a loading bar, a cool-down
// ring). Kept apart from the painter so that the shapes can be checked without a window.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/ui_rect.h"

namespace engine {

enum class FillMethod : unsigned char { None, Horizontal, Vertical, Radial };
// Where the fill starts: Left or Right for horizontal fills, Bottom or Top for vertical ones,
// any of the four for radial fills (the ray from the centre to that edge).
enum class FillOrigin : unsigned char { Left, Right, Bottom, Top };

struct SpriteFill {
    FillMethod method = FillMethod::None;
    FillOrigin origin = FillOrigin::Left;
    bool clockwise = true;  // radial fills only, as seen on screen
    float amount = 1.0f;    // 0 (nothing) to 1 (all); taken as clamped
};

// "none", "horizontal", "vertical", "radial"; "left", "right", "bottom", "top".
std::optional<FillMethod> fill_method_from_name(std::string_view name);
std::optional<FillOrigin> fill_origin_from_name(std::string_view name);
// Whether `origin` makes sense for `method` (a vertical fill cannot start at the left).
bool fill_origin_fits(FillMethod method, FillOrigin origin);

// The part of a sprite to draw and the texture coordinates it maps to (u, v from 0 to 1,
// v 0 at the top of the sprite).
struct FillQuad {
    UiRect rect;
    glm::vec2 uv_min{0, 0}, uv_max{1, 1};
};

// The shown part of a horizontally or vertically filled sprite; the whole rectangle for
// FillMethod::None and for radial fills (which use radial_fill_fan).
FillQuad fill_quad(const UiRect& r, const SpriteFill& fill);

// A radially filled sprite as a triangle fan: the centre, then points along the rectangle's
// edge from the origin ray around by amount × 360 degrees. Empty when nothing shows.
std::vector<glm::vec2> radial_fill_fan(const UiRect& r, const SpriteFill& fill);

}  // namespace engine
