// BulletScene: the Bullet side of the physics world. One Bullet object per static collider,
// trigger, rigid body (a compound of its solid colliders) and character controller; it keeps
// them in step with their objects around each physics step and feeds the contact tracker.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/physics/body.h"
#include "engine/physics/contact_scan.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btOverlappingPairCallback;

namespace engine {
class CharacterController;
class Collider;
class Engine;
class Object;
class Rigidbody;
class World;
}  // namespace engine

namespace engine::phys {

class BulletScene {
  public:
    explicit BulletScene(Engine& engine);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // ---- Components join and leave ----------------------------------------------------------
    void add_collider(Collider& c);
    void remove_collider(Collider& c);
    // A dimension, the centre or the trigger switch changed.
    void collider_changed(Collider& c);
    void add_body(Rigidbody& rb);
    void remove_body(Rigidbody& rb);
    // Mass, gravity, damping, axis locks or the kinematic switch changed.
    void body_changed(Rigidbody& rb);

    // Contacts that end from now on are not delivered: the engine is shutting down.
    void mute_contacts() { contacts_.mute(); }

    // ---- Simulation -------------------------------------------------------------------------
    void step(float seconds);
    uint32_t move_controller(CharacterController& cc, glm::vec3 displacement);
    bool teleport(Object& target, glm::vec3 position);
    glm::vec3 gravity() const;
    void set_gravity(glm::vec3 g);

    // ---- Queries ----------------------------------------------------------------------------
    bool line_cast(glm::vec3 from, glm::vec3 to, RaycastHit& hit, uint32_t layer_mask,
                   bool hit_triggers, bool static_only);
    bool sphere_cast(glm::vec3 from, glm::vec3 to, float radius, RaycastHit& hit,
                     uint32_t layer_mask, bool static_only);
    bool static_bounds(glm::vec3& lo, glm::vec3& hi) const;
    std::size_t contact_count() const { return contacts_.count(); }
    std::size_t body_count() const;

  private:
    Member* new_member(Collider& c);
    Body* new_body(BodyKind kind, Object& object);
    void drop_body(Body* b);
    void drop_member(Member* m);
    Rigidbody* find_owner(const Object& o) const;
    // Puts a member into the Bullet object its owner calls for, or takes it out.
    void place(Member& m);
    void unplace(Member& m);
    void make_single(Member& m, BodyKind kind);
    void build_shape(Member& m);
    // Gives a static collider, trigger or controller its member's rebuilt shape.
    void swap_shape(Body& b);
    // A rigid body's compound and settings from its parts, out of the world and back in.
    void rebuild_rigid(Body& b);
    // Re-places the members below `root` whose owner is no longer the one they had.
    void reown_subtree(const Object& root);
    void add_to_world(Body& b);
    void remove_from_world(Body& b);
    // Bullet's transform for the body at its object's pose now. keep_motion: a kinematic body
    // takes its velocity from the jump; otherwise it arrives at rest (teleports).
    void put(Body& b, bool keep_motion);
    void forget_manifolds(Body& b);
    // Wakes the dynamic bodies around a static collider where it stands now.
    void wake_around(Body& b);
    void sync_before_step();
    void sync_after_step();
    void check_parents();
    void deliver() { contacts_.dispatch(); }

    Engine& engine_;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlappingPairCallback> ghost_pairs_;
    std::unique_ptr<btOverlapFilterCallback> pair_filter_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<Member>> members_;
    std::vector<std::unique_ptr<Body>> bodies_;
    ContactTracker contacts_;
    ContactScan scan_;
    uint64_t next_key_ = 1;
    uint32_t step_ = 0;
    uint64_t parent_clock_ = ~uint64_t(0);  // Object::parent_clock() at the latest check_parents
};

}  // namespace engine::phys
