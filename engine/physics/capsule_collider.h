// CapsuleCollider: a cylinder with half-sphere ends along one local axis of its object.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() : Collider(ColliderKind::Capsule) {}

    // Radius of the ends and the cylinder (m, > 0).
    float radius() const { return radius_; }
    void set_radius(float r) {
        radius_ = r;
        shape_changed();
    }
    // Total length from tip to tip (m); below 2 × radius the capsule is a sphere.
    float height() const { return height_; }
    void set_height(float h) {
        height_ = h;
        shape_changed();
    }
    // The long axis in local space: 0 X, 1 Y (default), 2 Z; other values count as Y.
    int direction() const { return direction_; }
    void set_direction(int axis) {
        direction_ = axis;
        shape_changed();
    }

    static void bind(ClassBinder<CapsuleCollider>& b) {
        bind_collider(b);
        b.property("radius", &CapsuleCollider::radius, &CapsuleCollider::set_radius);
        b.property("height", &CapsuleCollider::height, &CapsuleCollider::set_height);
        b.property("direction", &CapsuleCollider::direction, &CapsuleCollider::set_direction);
    }

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
