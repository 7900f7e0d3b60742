// CharacterController: an upright capsule moved only by move(), which sweeps it through the
// world and slides it along what it hits. It walks up slopes up to slope_limit, steps over
// edges up to step_offset, enters triggers like a body and reports collisions to both sides.
#pragma once

#include <cstdint>

#include "engine/physics/collider.h"

namespace engine {

// Where the last move touched something, seen from the capsule (bits, combined).
struct CollisionFlags {
    enum : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
};

class CharacterController final : public Collider {
  public:
    CharacterController() : Collider(ColliderKind::Controller) {}

    // Steepest walkable ground, degrees from horizontal (0 to 90; changeable at any time).
    // Steeper surfaces are walls: it slides along them and slips down them.
    float slope_limit() const { return slope_limit_; }
    void set_slope_limit(float degrees);
    // Tallest edge it walks up without jumping (m, ≥ 0), and how far it follows the ground
    // down over crests and stairs while grounded.
    float step_offset() const { return step_offset_; }
    void set_step_offset(float m);
    // Gap kept from every surface so that sweeps never start touching (m, 0.001 to radius).
    float skin_width() const { return skin_width_; }
    void set_skin_width(float m);
    // Capsule height from tip to tip and radius (m, scaled with the object; a height below
    // 2 × radius makes a ball). `center` (local, m) places the capsule on the object; the
    // capsule stays upright whatever the object's rotation.
    float height() const { return height_; }
    void set_height(float m);
    float radius() const { return radius_; }
    void set_radius(float m);

    // Moves by `displacement` (world axes, m) now, blocked and deflected by solid colliders,
    // and returns the CollisionFlags of what it touched. Outside the world it does nothing
    // and returns None.
    uint32_t move(glm::vec3 displacement);
    // Standing on walkable ground after the last move.
    bool is_grounded() const { return grounded_; }
    uint32_t collision_flags() const { return flags_; }
    // What the last move achieved, per second of the frame it ran in (m/s).
    glm::vec3 velocity() const { return velocity_; }

    static void bind(ClassBinder<CharacterController>& b);

  private:
    friend class phys::BulletScene;

    float slope_limit_ = 45.0f;
    float step_offset_ = 0.3f;
    float skin_width_ = 0.02f;
    float height_ = 2.0f;
    float radius_ = 0.5f;
    uint32_t flags_ = CollisionFlags::None;
    bool grounded_ = false;
    glm::vec3 velocity_{0.0f};
};

}  // namespace engine
