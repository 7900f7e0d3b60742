// UiRect: an axis-aligned rectangle in screen pixels (origin top left, y down), the unit the
// interface lays out, hit-tests and draws in.
#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
    float x = 0, y = 0;  // top-left corner, pixels
    float w = 0, h = 0;  // size, pixels (0 or more)

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + w, y + h}; }
    glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool empty() const { return w <= 0 || h <= 0; }
    // Half-open: a point on the right or bottom edge belongs to the neighbour.
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }

    // The overlap of two rectangles; zero-sized (at the nearer corner) when they do not meet.
    UiRect intersect(const UiRect& o) const {
        const float l = std::max(x, o.x), t = std::max(y, o.y);
        const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }

    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
