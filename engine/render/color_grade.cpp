// The grade's map: tint by warmth, pull towards or away from the pixel's brightness by
// saturation, then stretch about mid grey by contrast, multiplied out.
#include "engine/render/color_grade.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float held(float v, float lo, float hi, float neutral) {
    return std::isnan(v) ? neutral : std::clamp(v, lo, hi);
}
}  // namespace

ColorGrade ColorGrade::make(float warmth, float saturation, float contrast) {
    const float t = held(warmth, -1.0f, 1.0f, 0.0f);
    const float s = held(saturation, 0.0f, 2.0f, 1.0f);
    const float k = held(contrast, 0.5f, 1.5f, 1.0f);
    // Red and a little green up, blue down: about the same brightness, a warmer white.
    const glm::vec3 tint(1.0f + 0.10f * t, 1.0f + 0.02f * t, 1.0f - 0.14f * t);
    const glm::vec3 weights(0.299f, 0.587f, 0.114f);
    // c' = k (s·w·c + (1 - s)·dot(w·c, L) - 0.5) + 0.5
    ColorGrade g;
    g.scale = k * s * tint;
    g.luma = k * (1.0f - s) * tint * weights;
    g.offset = 0.5f * (1.0f - k);
    return g;
}

}  // namespace engine
