// Collider: joining and leaving the physics world with the component's life.
#include "engine/physics/collider.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// A world made without an engine (some tests) has no physics to join.
phys::BulletScene* scene_of(const Component& c) {
    return c.world().has_engine() ? &c.services().physics().scene() : nullptr;
}

}  // namespace

void Collider::set_center(glm::vec3 c) {
    center_ = c;
    shape_changed();
}

void Collider::set_is_trigger(bool on) {
    if (is_trigger_ == on) return;
    is_trigger_ = on;
    shape_changed();
}

Rigidbody* Collider::attached_rigidbody() const {
    return member_ ? member_->owner : nullptr;
}

void Collider::on_enable() {
    if (phys::BulletScene* s = scene_of(*this)) s->add_collider(*this);
}

void Collider::on_disable() {
    if (phys::BulletScene* s = scene_of(*this)) s->remove_collider(*this);
}

void Collider::shape_changed() {
    if (member_) scene_of(*this)->collider_changed(*this);
}

}  // namespace engine
