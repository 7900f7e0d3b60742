// Fitting the sun's shadow box: the view's slice in light space, cut to the scene, on a grid.
#include "engine/render/shadow_box.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/component_wise.hpp>

#include "engine/render/camera.h"

namespace engine {

glm::mat4 ShadowBox::view_projection() const {
    return glm::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z, -lo.z) * light_view;
}

bool ShadowBox::holds(glm::vec3 centre, float radius) const {
    const glm::vec3 p(light_view * glm::vec4(centre, 1.0f));
    return glm::all(glm::greaterThanEqual(p + radius, lo)) &&
           glm::all(glm::lessThanEqual(p - radius, hi));
}

std::array<int, 4> ShadowBox::texels(glm::vec3 centre, float radius) const {
    const glm::vec2 p(light_view * glm::vec4(centre, 1.0f));
    const glm::vec2 t_lo = (p - radius - glm::vec2(lo)) / texel;
    const glm::vec2 t_hi = (p + radius - glm::vec2(lo)) / texel;
    const int x0 = int(std::floor(t_lo.x)) - 1, y0 = int(std::floor(t_lo.y)) - 1;
    return {x0, y0, int(std::ceil(t_hi.x)) + 1 - x0, int(std::ceil(t_hi.y)) + 1 - y0};
}

std::optional<ShadowBox> fit_shadow_box(const ViewSetup& view, float aspect, float distance,
                                        int resolution, glm::vec3 sun_direction,
                                        glm::vec3 scene_lo, glm::vec3 scene_hi) {
    ShadowBox box;
    box.light_view = view_from_pose(glm::vec3(0.0f), look_rotation(sun_direction));
    glm::vec3 lo(0.0f), hi(0.0f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? scene_hi.x : scene_lo.x, i & 2 ? scene_hi.y : scene_lo.y,
                               i & 4 ? scene_hi.z : scene_lo.z);
        const glm::vec3 p(box.light_view * glm::vec4(corner, 1.0f));
        lo = i ? glm::min(lo, p) : p;
        hi = i ? glm::max(hi, p) : p;
    }
    const Sphere s = view_slice_bounds(view, aspect, distance);
    const glm::vec3 c(box.light_view * glm::vec4(s.centre, 1.0f));
    const glm::vec2 need_lo = glm::max(glm::vec2(c) - s.radius, glm::vec2(lo));
    const glm::vec2 need_hi = glm::min(glm::vec2(c) + s.radius, glm::vec2(hi));
    if (need_lo.x >= need_hi.x || need_lo.y >= need_hi.y) return std::nullopt;
    // The side grows in quarter octaves and the centre moves on a grid of side / steps, whole
    // texels: the map neither shimmers nor moves with every step of the camera. A side of
    // steps / (steps - 1) times what is needed still holds it wherever the grid puts the centre.
    constexpr float kSteps = float(kShadowBoxSteps);
    const float need = std::max(glm::compMax(need_hi - need_lo), 1.0f) * kSteps / (kSteps - 1.0f);
    const float side = std::exp2(std::ceil(std::log2(need) * 4.0f) / 4.0f);
    const float step = side / kSteps;
    box.texel = side / float(std::max(resolution, 1));
    const glm::vec2 mid = glm::round((need_lo + need_hi) * 0.5f / step) * step;
    // Depth: one end stops at the slice (on the same grid), the other, towards the sun, holds
    // every caster.
    const float near_z = std::floor((std::max(c.z - s.radius, lo.z) - 1.0f) / step) * step;
    box.lo = {mid - side * 0.5f, near_z};
    box.hi = {mid + side * 0.5f, hi.z + 1.0f};
    return box;
}

}  // namespace engine
