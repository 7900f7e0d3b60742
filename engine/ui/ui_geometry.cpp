// Fill shapes of sprites.
#include "engine/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Parses fill names and works out which part of a sprite shows for a fill amount. Names must match
// exactly, and an unknown one gives nullopt. Straight fills come from fill_quad() as a cropped
// rectangle with matching texture coordinates, radial ones from radial_fill_fan() as points around
// the centre. Both pass the amount through clamped() first.
std::optional<FillMethod> fill_method_from_name(std::string_view name) {
    if (name == "none") return FillMethod::None;
    if (name == "horizontal") return FillMethod::Horizontal;
    if (name == "vertical") return FillMethod::Vertical;
    if (name == "radial") return FillMethod::Radial;
    return std::nullopt;
}

std::optional<FillOrigin> fill_origin_from_name(std::string_view name) {
    if (name == "left") return FillOrigin::Left;
    if (name == "right") return FillOrigin::Right;
    if (name == "bottom") return FillOrigin::Bottom;
    if (name == "top") return FillOrigin::Top;
    return std::nullopt;
}

bool fill_origin_fits(FillMethod method, FillOrigin origin) {
    const bool across = origin == FillOrigin::Left || origin == FillOrigin::Right;
    if (method == FillMethod::Horizontal) return across;
    if (method == FillMethod::Vertical) return !across;
    return true;
}

namespace {
float clamped(float amount) {
    // NaN shows nothing rather than everything.
    return std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

FillQuad fill_quad(const UiRect& r, const SpriteFill& fill) {
    FillQuad q{r};
    const float a = clamped(fill.amount);
    if (fill.method == FillMethod::Horizontal) {
        q.rect.w = r.w * a;
        if (fill.origin == FillOrigin::Right) {
            q.rect.x = r.right() - q.rect.w;
            q.uv_min.x = 1.0f - a;
        } else {
            q.uv_max.x = a;
        }
    } else if (fill.method == FillMethod::Vertical) {
        q.rect.h = r.h * a;
        if (fill.origin == FillOrigin::Top) {
            q.uv_max.y = a;
        } else {  // grows upwards from the bottom edge
            q.rect.y = r.bottom() - q.rect.h;
            q.uv_min.y = 1.0f - a;
        }
    }
    return q;
}

std::vector<glm::vec2> radial_fill_fan(const UiRect& r, const SpriteFill& fill) {
    const float a = clamped(fill.amount);
    if (a <= 0.0f || r.empty()) return {};
    constexpr float kPi = std::numbers::pi_v<float>;
    const glm::vec2 c = r.center();
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // Screen angles: 0 points right, +90 degrees points down (y grows downwards), so a
    // growing angle turns clockwise on screen.
    float start = 0;
    switch (fill.origin) {
        case FillOrigin::Right:
            start = 0;
            break;
        case FillOrigin::Bottom:
            start = kPi * 0.5f;
            break;
        case FillOrigin::Left:
            start = kPi;
            break;
        case FillOrigin::Top:
            start = -kPi * 0.5f;
            break;
    }
    const float dir = fill.clockwise ? 1.0f : -1.0f;
    const float sweep = a * 2.0f * kPi;
    // The ray from the centre meets a vertical side at distance tx and a horizontal one at ty; the
    // nearer is the edge point. A ray almost parallel to a side gets infinity there instead of a
    // division by nearly zero.
    auto edge_point = [&](float angle) {
        const float dx = std::cos(angle), dy = std::sin(angle);
        const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : INFINITY;
        const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : INFINITY;
        const float t = std::min(tx, ty);
        return glm::vec2(c.x + dx * t, c.y + dy * t);
    };
    // The fan bends only at the corners: the start, every corner passed, the end.
    std::vector<float> steps{0.0f};
    const float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                              std::atan2(-hh, hw)};
    for (float corner : corners) {
        // How far along the sweep this corner lies, 0 to 2 pi.
        float along = (corner - start) * dir;
        // fmod keeps the sign, so a negative result gets a full turn added. From Top, a square's
        // bottom-left corner lies 225 degrees along clockwise; counterclockwise, -225 becomes 135.
        along = std::fmod(along, 2.0f * kPi);
        if (along < 0) along += 2.0f * kPi;
        if (along > 1e-5f && along < sweep - 1e-5f) steps.push_back(along);
    }
    steps.push_back(sweep);
    // The corners come in a fixed order, not the sweep's. A clockwise quarter from Top on a square
    // gives 0, 45 and 90 degrees, so four points with the centre.
    std::sort(steps.begin(), steps.end());
    std::vector<glm::vec2> fan{c};
    for (float s : steps)
        fan.push_back(edge_point(start + dir * s));
    return fan;
}

}  // namespace engine
