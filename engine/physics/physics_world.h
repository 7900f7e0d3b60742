// PhysicsWorld: the engine's physics on Bullet. Colliders, bodies and character controllers
// are components that register here; each fixed step simulates and reports contacts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"

namespace engine {

class Engine;
class Object;
namespace phys {
class BulletScene;
}

// Every layer: what queries see unless told otherwise. Object::layer() n is bit n (0 to 31).
inline constexpr uint32_t kAllLayers = 0xffffffffu;

struct RaycastHit {
    glm::vec3 point{0.0f};               // world position of the hit (m)
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit surface normal, facing the ray's start
    float distance = 0.0f;               // m from the ray's start
    ObjectId object;                     // the object carrying the collider that was hit
    ComponentId collider;                // the collider that was hit
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of `seconds` (the engine passes 0.02): simulate, then report contacts.
    void step(float seconds);

    // m/s²; (0, -9.81, 0) unless changed.
    glm::vec3 gravity() const;
    void set_gravity(glm::vec3 g);

    // The first collider on the segment from `from` to `to` (world, m) whose object's layer is
    // in `layer_mask`; fills `hit` and returns true, or returns false and leaves `hit` alone.
    // Triggers are seen only with `hit_triggers`; with `static_only` only colliders without a
    // body are (as for sphere casts).
    bool line_cast(glm::vec3 from, glm::vec3 to, RaycastHit& hit, uint32_t layer_mask = kAllLayers,
                   bool hit_triggers = false, bool static_only = false);

    // The first solid collider whose object's layer is in `layer_mask` that a sphere of
    // `radius` (m) meets moving from `from` to `to` (world, m): `hit.distance` is how far its
    // centre gets, `hit.point` where it touches. Triggers never count; with `static_only` only
    // colliders without a body do (a level's fixed walls and furniture, not the pet or props).
    // Colliders the sphere already overlaps at `from` may be missed. Returns false and leaves
    // `hit` alone when nothing is in the way.
    bool sphere_cast(glm::vec3 from, glm::vec3 to, float radius, RaycastHit& hit,
                     uint32_t layer_mask = kAllLayers, bool static_only = false);

    // The box around every solid collider without a body (world, m); false when there is none.
    bool static_bounds(glm::vec3& lo, glm::vec3& hi) const;

    // Puts the body that carries `object` (a character controller or a dynamic rigid body on
    // it or above it) where `object` then stands at `position` (world, m), without sweeping
    // through what lies between. Its collisions end at once; triggers are tested afresh at the
    // next step. A rigid body keeps its velocity and wakes. Without such a body the object itself
    // moves, its kinematic bodies and colliders with it. Returns whether a body was moved.
    bool teleport(Object& object, glm::vec3 position);

    // Trigger and collision pairs touching now, for diagnostics and tests.
    std::size_t contact_count() const;
    // Bullet objects in the world (static colliders, bodies, triggers, controllers).
    std::size_t body_count() const;

    // While the engine shuts down: the contacts its objects end as they go are not reported.
    void mute_contacts();

    // The Bullet side, for the physics components only.
    phys::BulletScene& scene() { return *scene_; }

  private:
    std::unique_ptr<phys::BulletScene> scene_;
};

}  // namespace engine
