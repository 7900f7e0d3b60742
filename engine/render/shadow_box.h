// ShadowBox: where the sun's shadow map lies: the light's view and a box in its space holding
// what the camera sees within the shadow distance, cut down to the scene's bounds. It moves in
// coarse steps, so the static casters' depth can be kept while the camera moves. No GL.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/frame_setup.h"

namespace engine {

struct ShadowBox {
    glm::mat4 light_view{1.0f};    // world to light space (the sun looks along +Z)
    glm::vec3 lo{0.0f}, hi{0.0f};  // light space, metres
    float texel = 0;               // metres per shadow map texel

    // World to the map's clip space.
    glm::mat4 view_projection() const;
    // Whether a world sphere reaches into the box.
    bool holds(glm::vec3 centre, float radius) const;
    // The texels of the map a world sphere may cover, a texel to spare on each
    // side: x, y (from the lower left), width, height; not clipped to the map.
    std::array<int, 4> texels(glm::vec3 centre, float radius) const;
    friend bool operator==(const ShadowBox&, const ShadowBox&) = default;
};

// What the static casters' depth was drawn for: the box, the map's textures, the static
// batches and which casters were switched on.
struct StaticShadowKey {
    std::optional<ShadowBox> box;
    uint64_t map = 0, build = 0;
    std::vector<bool> on;
};

// Steps the box moves in, as a share of its side: the map stays put while the view's slice
// moves less than that, at the price of a side this much longer.
inline constexpr int kShadowBoxSteps = 16;

// The box for a view (aspect: width over height) with shadows within `distance` metres, a
// map of `resolution` texels and a scene within [scene_lo, scene_hi] (world); nullopt when
// the view's slice misses the scene.
std::optional<ShadowBox> fit_shadow_box(const ViewSetup& view, float aspect, float distance,
                                        int resolution, glm::vec3 sun_direction,
                                        glm::vec3 scene_lo, glm::vec3 scene_hi);

}  // namespace engine
