// BoxCollider: an axis-aligned box in its object's local space (turned and scaled with it).
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    BoxCollider() : Collider(ColliderKind::Box) {}

    // Full edge lengths (m, each > 0; non-positive edges count as 0.001 m).
    glm::vec3 size() const { return size_; }
    void set_size(glm::vec3 s) {
        size_ = s;
        shape_changed();
    }

    static void bind(ClassBinder<BoxCollider>& b) {
        bind_collider(b);
        b.property("size", &BoxCollider::size, &BoxCollider::set_size);
    }

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
