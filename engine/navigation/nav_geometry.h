// NavGeometry: the triangles a navigation mesh is baked from: every solid collider of the world
// that does not move (plain colliders and kinematic bodies), as world-space triangles.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class World;

class NavGeometry {
  public:
    // Every enabled, solid collider of an active object that stands still: triggers, dynamic
    // bodies, character controllers and whatever walks with a navigation agent are left out.
    static NavGeometry gather(const World& world);

    // One collider's shape as triangles (spheres and capsules as low faceted solids).
    void add(const Collider& collider);
    void add_box(const glm::mat4& frame, glm::vec3 center, glm::vec3 half);
    void add_triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);

    // x, y, z of each corner and three corner indices per triangle (Recast's layout).
    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    std::size_t triangle_count() const { return triangles_.size() / 3; }
    std::size_t vertex_count() const { return vertices_.size() / 3; }
    int collider_count() const { return colliders_; }
    bool empty() const { return triangles_.empty(); }
    // The box around every corner (world, m); meaningless while empty().
    glm::vec3 lo() const { return lo_; }
    glm::vec3 hi() const { return hi_; }

  private:
    int vertex(glm::vec3 p);
    void add_round(const glm::mat4& frame, glm::vec3 center, int axis, float radius,
                   float cylinder);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    glm::vec3 lo_{0.0f}, hi_{0.0f};
    int colliders_ = 0;
};

}  // namespace engine
