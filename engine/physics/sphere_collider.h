// SphereCollider: a ball around its center; a non-uniform object scale uses the largest axis.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    SphereCollider() : Collider(ColliderKind::Sphere) {}

    // Radius (m, > 0; smaller values count as 0.0005 m).
    float radius() const { return radius_; }
    void set_radius(float r) {
        radius_ = r;
        shape_changed();
    }

    static void bind(ClassBinder<SphereCollider>& b) {
        bind_collider(b);
        b.property("radius", &SphereCollider::radius, &SphereCollider::set_radius);
    }

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
