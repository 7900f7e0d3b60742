// ColliderShape: the one Bullet shape a collider turns into, its object's scale baked in, and
// where it sits in the object's unscaled frame. Internal to engine/physics.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

class btCollisionShape;
class btTriangleMesh;

namespace engine {
class Collider;
}

namespace engine::phys {

class ColliderShape {
  public:
    // The shape of `collider` on an object of world scale `scale`. `moving`: it travels with a
    // body, where a triangle mesh cannot go, so meshes become their convex hull.
    static ColliderShape build(const Collider& collider, glm::vec3 scale, bool moving);

    ColliderShape();
    ~ColliderShape();
    ColliderShape(ColliderShape&&) noexcept;
    ColliderShape& operator=(ColliderShape&&) noexcept;

    // Null when there is nothing to collide with (a mesh without triangles).
    btCollisionShape* shape() const { return shape_.get(); }
    // Centre of the shape in the object's frame, scaled, not rotated (m).
    glm::vec3 offset() const { return offset_; }
    // Rough volume (m³): weights the centre of mass of a body made of several colliders.
    float volume() const { return volume_; }

  private:
    std::unique_ptr<btTriangleMesh> mesh_;  // the triangles a mesh shape points into: goes last
    std::unique_ptr<btCollisionShape> shape_;
    glm::vec3 offset_{0.0f};
    float volume_ = 0.0f;
};

}  // namespace engine::phys
