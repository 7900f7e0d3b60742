// Where the sun's shadow map lies, without GL: the box holds what the camera sees within the
// shadow distance, moves in coarse whole-texel steps as the camera walks (so the static depth
// can be kept), and the texels a moving caster may cover hold the whole caster.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/render/frame_setup.h"
#include "engine/render/shadow_box.h"

namespace {

constexpr float kAspect = 16.0f / 9.0f;
constexpr float kDistance = 15.0f;  // quality 1
constexpr int kResolution = 512;
const glm::vec3 kSun = glm::normalize(glm::vec3(0.35f, -0.8f, 0.45f));
const glm::vec3 kSceneLo{-30, -1, -30}, kSceneHi{30, 4, 30};  // wider than the slice

engine::ViewSetup view_at(glm::vec3 eye) {
    engine::ViewSetup v;
    v.eye = eye;
    v.fov_y = 60;
    v.near_clip = 0.3f;
    v.far_clip = 100;
    const glm::quat turn = glm::quat(glm::radians(glm::vec3(20, 10, 0)));
    v.forward = turn * glm::vec3(0, 0, 1);
    v.view = engine::view_from_pose(eye, turn);
    v.projection = glm::perspective(glm::radians(v.fov_y), kAspect, v.near_clip, v.far_clip);
    v.view_projection = v.projection * v.view;
    return v;
}

TEST(RenderShadowBox, HoldsTheViewWithinTheDistanceAndMovesInCoarseWholeTexelSteps) {
    std::optional<engine::ShadowBox> last;
    int moves = 0;
    for (int step = 0; step <= 200; ++step) {  // 10 m to the side in 5 cm steps
        const engine::ViewSetup v = view_at({-5.0f + 0.05f * float(step), 1.5f, 0});
        const auto box =
            engine::fit_shadow_box(v, kAspect, kDistance, kResolution, kSun, kSceneLo, kSceneHi);
        ASSERT_TRUE(box.has_value());
        // Every point the camera sees within the distance and inside the scene is in the box.
        const glm::mat4 inv = glm::inverse(v.view_projection);
        for (float x = -1; x <= 1; x += 0.25f)
            for (float y = -1; y <= 1; y += 0.25f) {
                const glm::vec4 far = inv * glm::vec4(x, y, 1, 1);
                const glm::vec3 dir = glm::normalize(glm::vec3(far) / far.w - v.eye);
                for (float t = v.near_clip; t <= kDistance; t += 1.0f) {
                    const glm::vec3 p = v.eye + dir * t;
                    if (glm::dot(p - v.eye, v.forward) > kDistance) break;
                    if (glm::any(glm::lessThan(p, kSceneLo)) ||
                        glm::any(glm::greaterThan(p, kSceneHi)))
                        continue;
                    ASSERT_TRUE(box->holds(p, 0)) << "step " << step << " x " << x << " y " << y
                                                  << " t " << t;
                }
            }
        // Whole texels: the shadows' edges do not crawl when the box moves.
        const glm::vec2 texels = glm::vec2(box->lo) / box->texel;
        EXPECT_NEAR(texels.x, std::round(texels.x), 1e-2) << step;
        EXPECT_NEAR(texels.y, std::round(texels.y), 1e-2) << step;
        moves += last && !(*last == *box);
        last = box;
    }
    // The box's side is some 25 m: it may move every 1.5 m or so, not with every step.
    EXPECT_LE(moves, 12);
    EXPECT_GE(moves, 3);
}

TEST(RenderShadowBox, MissesNothingWhenTheViewLooksAwayFromTheScene) {
    const engine::ViewSetup v = view_at({200, 1.5f, 200});  // the scene is far behind
    EXPECT_FALSE(engine::fit_shadow_box(v, kAspect, kDistance, kResolution, kSun, kSceneLo,
                                        kSceneHi)
                     .has_value());
}

TEST(RenderShadowBox, ACastersTexelsHoldTheWholeCaster) {
    const auto box = engine::fit_shadow_box(view_at({0, 1.5f, 0}), kAspect, kDistance,
                                            kResolution, kSun, kSceneLo, kSceneHi);
    ASSERT_TRUE(box.has_value());
    const glm::mat4 to_map = box->view_projection();
    const struct {
        glm::vec3 centre;
        float radius;
    } casters[] = {{{0, 0.5f, 3}, 0.5f}, {{2.3f, 1, 6.1f}, 0.05f}, {{-4, 0.3f, 8}, 1.7f}};
    for (const auto& c : casters) {
        const auto [x, y, w, h] = box->texels(c.centre, c.radius);
        for (int i = 0; i < 64; ++i) {  // points round the sphere
            const float a = float(i) * 0.7f, b = float(i) * 0.31f;
            const glm::vec3 p = c.centre + c.radius * glm::vec3(std::cos(a) * std::cos(b),
                                                                std::sin(b), std::sin(a) * std::cos(b));
            const glm::vec4 m = to_map * glm::vec4(p, 1);
            const float tx = (m.x * 0.5f + 0.5f) * kResolution, ty = (m.y * 0.5f + 0.5f) * kResolution;
            EXPECT_GE(tx, float(x) + 1) << i;
            EXPECT_LE(tx, float(x + w) - 1) << i;
            EXPECT_GE(ty, float(y) + 1) << i;
            EXPECT_LE(ty, float(y + h) - 1) << i;
        }
    }
}

}  // namespace
