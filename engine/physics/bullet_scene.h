// BulletScene: the Bullet side of the physics world. One Bullet object per static collider,
// trigger, rigid body (a compound of its solid colliders) and character controller; it keeps
// them in step with their objects around each physics step and feeds the contact tracker.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/contact_scan.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlappingPairCallback;
class btRigidBody;
class btCollisionDispatcher;

namespace engine {
class CharacterController;
class Collider;
class Engine;
class Object;
class Rigidbody;
class World;
}  // namespace engine

namespace engine::phys {

struct Body;

// Broadphase groups: which kinds of Bullet objects ever meet (see BulletScene::add_to_world).
enum Group : int {
    kGroupDynamic = 1,
    kGroupStatic = 2,
    kGroupKinematic = 4,
    kGroupStaticTrigger = 8,
    kGroupMovingTrigger = 16,
    kGroupController = 32,
    kGroupSolid = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupController,
    kGroupAll = 63,
};

// One collider in the world.
struct Member {
    uint64_t key = 0;  // unique for the run; names trigger pairs
    Collider* collider = nullptr;
    Object* object = nullptr;  // the collider's object; outlives the member
    ObjectId object_id;
    Rigidbody* owner = nullptr;  // the body it moves with, or null
    ObjectId owner_object;
    Body* body = nullptr;  // the Bullet object that holds its shape
    ColliderShape shape;
    glm::vec3 scale{1.0f};  // the object's world scale when the shape was built
    Pose local;             // a rigid body's part: its object's pose in the body object's frame
    std::size_t chain = 0;  // hash of the ancestors, to notice a new parent
    std::size_t slot = 0;   // index in BulletScene::members_

    Side side() const { return {object_id, owner_object}; }
};

enum class BodyKind : uint8_t { Static, Trigger, Rigid, Controller };

// One Bullet collision object; its user pointer leads back here.
struct Body {
    Body();
    ~Body();

    uint64_t key = 0;  // unique for the run; names collision pairs
    BodyKind kind = BodyKind::Static;
    Object* object = nullptr;  // whose pose it follows (and, when dynamic, writes)
    ObjectId object_id;
    std::unique_ptr<btCollisionObject> co;      // btGhostObject for triggers, else a btRigidBody
    std::unique_ptr<btCompoundShape> compound;  // Rigid: its solid colliders
    std::unique_ptr<btCollisionShape> placeholder;  // Rigid with no solid collider
    std::vector<Member*> parts;     // its colliders (others than Rigid: exactly one)
    std::vector<Member*> children;  // Rigid: the member of each compound child, in order
    Rigidbody* rb = nullptr;
    CharacterController* cc = nullptr;
    Pose pose;                // the object's pose when last synced or written back
    glm::vec3 offset{0.0f};   // Bullet's origin in the object's unscaled frame (m)
    int group = 0, mask = 0;  // as added to the broadphase
    bool in_world = false;
    std::size_t slot = 0;

    btRigidBody* rigid() const;
    bool dynamic() const;  // a Rigid that the physics moves
    // Moves with a body or is a controller: what static triggers notice.
    bool moving() const { return kind == BodyKind::Rigid || kind == BodyKind::Controller; }
    // The member at compound child `index` (the first one when out of range); null for a
    // body without colliders.
    Member* part(int index) const;
    Side side(int index) const;
};

// The Body behind a Bullet object (null for one that is not ours).
Body* body_of(const btCollisionObject* co);
// A Bullet object's velocity at a world point (m/s); zero for static ones and ghosts.
glm::vec3 velocity_at(const btCollisionObject& co, glm::vec3 point);
// Whether `o` is `root` or lies below it.
bool within(const Object& o, const Object& root);
// Pairs a controller never reports: with what hangs below it (the pet's own model).
bool own_part(const Body& controller, const Object& other);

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

    // ---- Simulation -------------------------------------------------------------------------
    void step(float seconds);
    uint32_t move_controller(CharacterController& cc, glm::vec3 displacement);
    bool teleport(Object& target, glm::vec3 position);
    glm::vec3 gravity() const;
    void set_gravity(glm::vec3 g);

    // ---- Queries ----------------------------------------------------------------------------
    bool line_cast(glm::vec3 from, glm::vec3 to, RaycastHit& hit, uint32_t layer_mask,
                   bool hit_triggers);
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
    void make_controller(Member& m);
    void make_single(Member& m, BodyKind kind);
    void build_shape(Member& m);
    // Gives a static collider, trigger or controller its member's rebuilt shape.
    void swap_shape(Body& b);
    void rebuild_rigid(Body& b);
    void configure_rigid(Body& b);
    // Re-places the members below `root` whose owner is no longer the one they had.
    void reown_subtree(const Object& root);
    void add_to_world(Body& b);
    void remove_from_world(Body& b);
    // Bullet's transform for the body at its object's pose now. keep_motion: a kinematic body
    // takes its velocity from the jump; otherwise it arrives at rest (teleports).
    void put(Body& b, bool keep_motion);
    void forget_manifolds(Body& b);
    void wake_around(Body& b);
    void sync_before_step();
    void sync_after_step();
    void check_parents();
    bool parts_moved(const Body& b) const;
    void deliver() { contacts_.dispatch(); }

    Engine& engine_;
    World& world_ref_;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlappingPairCallback> ghost_pairs_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<Member>> members_;
    std::vector<std::unique_ptr<Body>> bodies_;
    ContactTracker contacts_;
    ContactScan scan_;
    uint64_t next_key_ = 1;
    uint32_t step_ = 0;
};

}  // namespace engine::phys
