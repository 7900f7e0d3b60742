// ColorGrade: the picture's warmth, saturation and contrast folded into one affine map per
// pixel (a scale per channel, a share of the brightness, an offset), so the lit pass pays a
// dot product and two multiply-adds for the lot. Plain data, the same on the CPU (the sky).
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct ColorGrade {
    glm::vec3 scale{1.0f};
    glm::vec3 luma{0.0f};  // weights of the brightness added back to every channel
    float offset = 0.0f;

    // warmth -1 (cool) to 1 (golden), saturation 0 (grey) to 2, contrast about 0.5 to 1.5;
    // out-of-range and NaN values are held to those ranges (NaN: neutral).
    static ColorGrade make(float warmth, float saturation, float contrast);

    glm::vec3 apply(glm::vec3 c) const { return c * scale + glm::dot(c, luma) + offset; }
};

}  // namespace engine
