// MeshCollider: level geometry as triangles in its object's local space. Static meshes collide
// as the triangles themselves; under a Rigidbody (or with `convex`) as their convex hull.
#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
  public:
    MeshCollider() : Collider(ColliderKind::Mesh) {}

    // Corners (m, local space, scaled with the object).
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    void set_vertices(const std::vector<glm::vec3>& v);
    // Indices into vertices, three per triangle; a triangle with an index out of range is
    // left out. Winding does not matter.
    const std::vector<int>& triangles() const { return triangles_; }
    void set_triangles(const std::vector<int>& t);
    // Collide as the convex hull of the vertices (what a collider under a Rigidbody always does).
    bool convex() const { return convex_; }
    void set_convex(bool on);

    static void bind(ClassBinder<MeshCollider>& b);

  private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};

}  // namespace engine
