// Rigidbody: makes its object and the colliders below it (down to the next Rigidbody) one
// moving body. Dynamic bodies are moved by the physics and write their pose back to the object
// after every step; kinematic ones follow their object and push dynamic bodies aside.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/class_db.h"
#include "engine/core/component.h"

namespace engine {

namespace phys {
struct Body;
class BulletScene;
}  // namespace phys

enum class ForceMode {
    Force,           // N, spread over the next physics step
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, whatever the mass
    Acceleration,    // m/s², over the next physics step, whatever the mass
};

class Rigidbody final : public Component {
  public:
    // kg, > 0 (smaller values count as 0.001).
    float mass() const { return mass_; }
    void set_mass(float kg);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);
    // Kinematic: moved only by code through its object. Switchable at any time; a body that
    // turns dynamic starts at rest.
    bool is_kinematic() const { return is_kinematic_; }
    void set_is_kinematic(bool on);
    // Linear and angular damping, 1/s (0: none).
    float drag() const { return drag_; }
    void set_drag(float per_second);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float per_second);

    // World velocity of the centre of mass (m/s). Setting it on a kinematic body does nothing:
    // its velocity comes from how its object moves.
    glm::vec3 velocity() const;
    void set_velocity(glm::vec3 v);
    // World angular velocity (rad/s).
    glm::vec3 angular_velocity() const;
    void set_angular_velocity(glm::vec3 w);
    // World axes the physics may not move along (position) or turn about (rotation): each
    // component ≥ 0.5 locks that axis (x, y, z).
    glm::vec3 freeze_position() const { return freeze_position_; }
    void set_freeze_position(glm::vec3 axes);
    glm::vec3 freeze_rotation() const { return freeze_rotation_; }
    void set_freeze_rotation(glm::vec3 axes);

    // Pushes the body through its centre of mass (world axes). Ignored while kinematic or
    // outside the world.
    void add_force(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // Pushes at a world point (m), which also turns the body.
    void add_force_at_position(glm::vec3 force, glm::vec3 point, ForceMode mode = ForceMode::Force);
    // Turns the body: N·m (Force), N·m·s (Impulse), rad/s (VelocityChange) or rad/s².
    void add_torque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // A resting body falls asleep and costs nothing until something touches or pushes it.
    bool is_sleeping() const;
    void wake_up();
    // Whether the body takes part in the physics world now.
    bool in_world() const { return body_ != nullptr; }

    void on_enable() override;
    void on_disable() override;

    static void bind(ClassBinder<Rigidbody>& b);

  private:
    friend class phys::BulletScene;

    void settings_changed();
    void push_force(glm::vec3 force) { add_force(force); }

    float mass_ = 1.0f;
    bool use_gravity_ = true;
    bool is_kinematic_ = false;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    glm::vec3 velocity_{0.0f};  // kept while outside the world
    glm::vec3 angular_velocity_{0.0f};
    glm::vec3 freeze_position_{0.0f};
    glm::vec3 freeze_rotation_{0.0f};
    phys::Body* body_ = nullptr;
};

}  // namespace engine
