// Frustum: the six planes of a view-projection matrix, for skipping what the camera cannot
// see (spheres and boxes in world space, metres).
#pragma once

#include <array>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Frustum {
  public:
    explicit Frustum(const glm::mat4& view_projection) {
        const glm::mat4 m = glm::transpose(view_projection);  // rows of the matrix
        planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (glm::vec4& p : planes_)
            p /= glm::length(glm::vec3(p));
    }
    bool sphere_visible(glm::vec3 centre, float radius) const {
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
    bool box_visible(glm::vec3 lo, glm::vec3 hi) const {
        for (const glm::vec4& p : planes_) {
            // The corner furthest along the plane's normal.
            const glm::vec3 far(p.x > 0 ? hi.x : lo.x, p.y > 0 ? hi.y : lo.y,
                                p.z > 0 ? hi.z : lo.z);
            if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
        }
        return true;
    }

  private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace engine
