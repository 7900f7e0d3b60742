// Rigidbody: settings, velocities and pushes, read from and written to its Bullet body.
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/services.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// Keeps a body's settings and velocities in its own fields and mirrors them into Bullet while
// body_ is set. Setters store first, so a value given outside the world is kept; settings then go
// through the scene's body_changed, velocities straight to the btRigidBody. Velocity getters
// prefer Bullet's live value to the field. Pushes are not stored: without a btRigidBody, or while
// kinematic, they are dropped.
phys::BulletScene* scene_of(const Component& c) {
    return c.world().has_engine() ? &c.services().physics().scene() : nullptr;
}

}  // namespace

void Rigidbody::on_enable() {
    if (phys::BulletScene* s = scene_of(*this)) s->add_body(*this);
}

void Rigidbody::on_disable() {
    if (phys::BulletScene* s = scene_of(*this)) s->remove_body(*this);
}

void Rigidbody::settings_changed() {
    // A set body_ stands in for a null check on scene_of, so body_ may be non-null only in a world
    // that has an engine.
    if (body_) scene_of(*this)->body_changed(*this);
}

void Rigidbody::set_mass(float kg) {
    // The floor keeps the mass above zero, which Bullet would take as a static body. NaN becomes
    // 0.001 too, as std::max returns its first argument when the comparison is false.
    mass_ = std::max(0.001f, kg);
    settings_changed();
}

void Rigidbody::set_use_gravity(bool on) {
    use_gravity_ = on;
    settings_changed();
}

void Rigidbody::set_is_kinematic(bool on) {
    // Without this return, setting the same mode again would stop a moving body.
    if (on == is_kinematic_) return;
    is_kinematic_ = on;
    // Cleared before settings_changed, so the scene finds the new mode and the zero velocities
    // together.
    velocity_ = angular_velocity_ = glm::vec3(0.0f);
    settings_changed();
}

void Rigidbody::set_drag(float per_second) {
    drag_ = std::max(0.0f, per_second);
    settings_changed();
}

void Rigidbody::set_angular_drag(float per_second) {
    angular_drag_ = std::max(0.0f, per_second);
    settings_changed();
}

void Rigidbody::set_freeze_position(glm::vec3 axes) {
    freeze_position_ = axes;
    settings_changed();
}

void Rigidbody::set_freeze_rotation(glm::vec3 axes) {
    freeze_rotation_ = axes;
    settings_changed();
}

glm::vec3 Rigidbody::velocity() const {
    btRigidBody* b = body_ ? body_->rigid() : nullptr;
    // The field holds the last value set, not what the simulation has made of it since, so it
    // serves only without a btRigidBody.
    return b ? phys::to_glm(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(glm::vec3 v) {
    // Returning before the store keeps the zero left by set_is_kinematic from being overwritten.
    if (is_kinematic_) return;
    velocity_ = v;
    if (btRigidBody* b = body_ ? body_->rigid() : nullptr) {
        b->setLinearVelocity(phys::to_bt(v));
        // Bullet does not wake a body when its velocity is set, and a sleeping one would not move.
        b->activate(true);
    }
}

glm::vec3 Rigidbody::angular_velocity() const {
    btRigidBody* b = body_ ? body_->rigid() : nullptr;
    return b ? phys::to_glm(b->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(glm::vec3 w) {
    if (is_kinematic_) return;
    angular_velocity_ = w;
    if (btRigidBody* b = body_ ? body_->rigid() : nullptr) {
        b->setAngularVelocity(phys::to_bt(w));
        b->activate(true);
    }
}

void Rigidbody::add_force(glm::vec3 force, ForceMode mode) {
    btRigidBody* b = body_ && !is_kinematic_ ? body_->rigid() : nullptr;
    if (!b) return;
    b->activate(true);
    const btVector3 f = phys::to_bt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: 3 m/s² on 2 kg is passed as 6 N and comes out as 3
            // m/s².
            b->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(f * mass_);
            break;
    }
}

void Rigidbody::add_force_at_position(glm::vec3 force, glm::vec3 point, ForceMode mode) {
    btRigidBody* b = body_ && !is_kinematic_ ? body_->rigid() : nullptr;
    if (!b) return;
    b->activate(true);
    // Bullet wants the lever arm from the centre of mass in world axes, not a world point. With
    // the centre at (1,0,0) and the point at (3,0,0), the arm is (2,0,0), and a force of (0,4,0)
    // gives a torque of (0,0,8).
    const btVector3 rel = phys::to_bt(point) - b->getCenterOfMassPosition();
    const btVector3 f = phys::to_bt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            // Scaling by mass makes only the straight-line part independent of it; the turning
            // still depends on the inertia.
            b->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(f * mass_, rel);
            break;
    }
}

void Rigidbody::add_torque(glm::vec3 torque, ForceMode mode) {
    btRigidBody* b = body_ && !is_kinematic_ ? body_->rigid() : nullptr;
    if (!b) return;
    b->activate(true);
    const btVector3 t = phys::to_bt(torque);
    // Velocity changes go through the inverse inertia, so scale them back by the inertia.
    auto through_inertia = [&](const btVector3& w) {
        // The world tensor is used because the torque is in world axes. With an inverse inertia of
        // 0.5 about an axis, 3 rad/s becomes 6 N·m·s, which Bullet turns back into 3 rad/s.
        return b->getInvInertiaTensorWorld().inverse() * w;
    };
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            b->applyTorque(through_inertia(t));
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->applyTorqueImpulse(through_inertia(t));
            break;
    }
}

bool Rigidbody::is_sleeping() const {
    btRigidBody* b = body_ ? body_->rigid() : nullptr;
    // Without a btRigidBody the answer is false, so false does not prove that the body is being
    // simulated.
    return b && !b->isActive();
}

void Rigidbody::wake_up() {
    if (btRigidBody* b = body_ ? body_->rigid() : nullptr) b->activate(true);
}

// add_force is bound through push_force, since a member pointer carries no default arguments;
// bound callers thus get ForceMode::Force.
void Rigidbody::bind(ClassBinder<Rigidbody>& b) {
    b.property("mass", &Rigidbody::mass, &Rigidbody::set_mass)
        .property("use_gravity", &Rigidbody::use_gravity, &Rigidbody::set_use_gravity)
        .property("is_kinematic", &Rigidbody::is_kinematic, &Rigidbody::set_is_kinematic)
        .property("drag", &Rigidbody::drag, &Rigidbody::set_drag)
        .property("angular_drag", &Rigidbody::angular_drag, &Rigidbody::set_angular_drag)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::set_velocity)
        .property("angular_velocity", &Rigidbody::angular_velocity,
                  &Rigidbody::set_angular_velocity)
        .property("freeze_position", &Rigidbody::freeze_position, &Rigidbody::set_freeze_position)
        .property("freeze_rotation", &Rigidbody::freeze_rotation, &Rigidbody::set_freeze_rotation)
        .property("is_sleeping", &Rigidbody::is_sleeping)
        .method("add_force", &Rigidbody::push_force)
        .method("wake_up", &Rigidbody::wake_up);
}

}  // namespace engine
