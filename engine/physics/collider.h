// Collider: the base of every shape that takes part in the physics. It joins the physics world
// while it is enabled on an active object, and leaves it (ending its contacts) when not.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace engine {

class Rigidbody;
namespace phys {
struct Member;
class BulletScene;
}  // namespace phys

enum class ColliderKind { Box, Sphere, Capsule, Mesh, Controller };

class Collider : public Component {
  public:
    ColliderKind kind() const { return kind_; }

    // Offset of the shape from the object's origin, in the object's local space (m, scaled
    // with the object).
    glm::vec3 center() const { return center_; }
    void set_center(glm::vec3 c);
    // A trigger reports enter, stay and exit to what overlaps it and blocks nothing. Pairs of
    // which neither side moves (no Rigidbody, no CharacterController) report nothing.
    bool is_trigger() const { return is_trigger_; }
    void set_is_trigger(bool on);

    // The Rigidbody this collider moves with (the nearest one on its object or above), or
    // nullptr for a static collider or one outside the world.
    Rigidbody* attached_rigidbody() const;
    // Whether the collider takes part in the physics world now.
    bool in_world() const { return member_ != nullptr; }

    void on_enable() override;
    void on_disable() override;

  protected:
    explicit Collider(ColliderKind kind) : kind_(kind) {}
    // Rebuilds the shape after one of its settings changed (nothing outside the world).
    void shape_changed();

    template <class T>
    static void bind_collider(ClassBinder<T>& b, bool with_trigger = true) {
        b.template property<glm::vec3>("center", &Collider::center, &Collider::set_center);
        if (with_trigger)
            b.template property<bool>("is_trigger", &Collider::is_trigger,
                                      &Collider::set_is_trigger);
    }

  private:
    friend class phys::BulletScene;

    ColliderKind kind_;
    glm::vec3 center_{0.0f};
    bool is_trigger_ = false;
    phys::Member* member_ = nullptr;
};

}  // namespace engine
