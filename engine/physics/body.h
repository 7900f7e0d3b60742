// Member and Body: one collider in the physics world, and one Bullet collision object (a static
// collider, a trigger's ghost, a rigid body made of its colliders, a controller's capsule).
// Internal to engine/physics; Bullet's types are only named here.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/contact_tracker.h"

struct btBroadphaseProxy;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTransform;

namespace engine {
class CharacterController;
class Collider;
class Object;
class Rigidbody;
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

// How code moves a kinematic body (a controller or a kinematic Rigid): its displacement over
// the game time that displacement took. Code moves it once a frame, Bullet steps at 50 Hz, so
// "since the last step over one step" would read one, two or no frames' worth of motion.
struct KinematicMotion {
    glm::vec3 at{0.0f};  // Bullet's frame at the latest reading
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    int64_t since_us = -1;    // game time of that reading; -1: the next one starts afresh
    glm::vec3 linear{0.0f};   // m/s
    glm::vec3 angular{0.0f};  // rad/s
};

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
    uint64_t seen_stamp = 0;  // stamp() when `pose` (and the parts' places) were last checked
    glm::vec3 offset{0.0f};   // Bullet's origin in the object's unscaled frame (m)
    int group = 0, mask = 0;  // as added to the broadphase
    bool kinematic = false;   // Rigid: as last configured
    KinematicMotion motion;   // Controller and kinematic Rigid
    bool in_world = false;
    std::size_t slot = 0;
    uint32_t shape_gen = 0;  // grows with every new shape or compound Bullet is given

    btRigidBody* rigid() const;
    bool dynamic() const;  // a Rigid that the physics moves
    // Moves with a body or is a controller: what static triggers notice.
    bool moving() const { return kind == BodyKind::Rigid || kind == BodyKind::Controller; }
    // The Rigidbody it is part of: its own, or the one a trigger rides on (null otherwise).
    Rigidbody* carrier() const;
    // The member at compound child `index` (the first one when out of range); null for a
    // body without colliders.
    Member* part(int index) const;
    Side side(int index) const;

    // Makes the Bullet object its kind calls for: a plain static object, a ghost, a kinematic
    // capsule or a rigid body (kept, with its shape, through later rebuilds).
    void create();
    // Bullet's frame for the object standing at `p`: the shape's centre, turned with the
    // object (a controller's capsule stays upright).
    btTransform frame(const Pose& p) const;
    // Rigid: the compound of its parts as they sit on their objects now, its centre of mass
    // (the parts' centres weighted by volume) as `offset`. Leaves the world alone.
    void rebuild_compound();
    // Rigid: mass, flags, damping, axis locks, gravity and broadphase group from its
    // Rigidbody's settings (gravity in m/s²).
    void configure_rigid(glm::vec3 gravity);
    // The latest transform stamp of its object and of its parts' objects: while it holds,
    // nothing it was built from has moved.
    uint64_t stamp() const;
    // Rigid: whether a part on another object moved, turned or scaled on that object.
    bool parts_moved() const;
    // Kinematic, at a physics step of `step` seconds: reads `motion` from where Bullet's object
    // stands now, the pose code gave it by game time `now_us`, and gives Bullet that velocity.
    // A move with no game time behind it (code run within the frame's steps) took one step.
    void follow_motion(int64_t now_us, float step);
};

// The Body behind a Bullet object (null for one that is not ours).
Body* body_of(const btCollisionObject* co);
// A Bullet object's velocity at a world point (m/s); zero for static ones and ghosts.
glm::vec3 velocity_at(const btCollisionObject& co, glm::vec3 point);
// Whether `o` is `root` or lies below it.
bool within(const Object& o, const Object& root);
// Pairs a controller never reports: with what hangs below it (the pet's own model).
bool own_part(const Body& controller, const Object& other);
// The world's broadphase filter: the groups' masks agree and the two are not parts of one
// Rigidbody (its triggers and solids move as one and never touch each other).
bool pair_wanted(const btBroadphaseProxy* a, const btBroadphaseProxy* b);
// The broadphase filter of the controller's sweeps and probes: `proxy` passes `mask` and is a
// solid of ours other than `self` and the controller's own parts.
bool blocks_controller(const Body& self, const btBroadphaseProxy* proxy, int mask);

}  // namespace engine::phys
