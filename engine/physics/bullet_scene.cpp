// BulletScene: components in and out of Bullet, the step (sync, simulate, write back, contacts),
// controller moves, teleports and queries (line and sphere casts, the fixed geometry's box).
//
// Index: helpers · setup · members joining and leaving · rigid bodies · syncing · the step ·
//        controllers · teleports · queries
#include "engine/physics/bullet_scene.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/common.hpp>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/controller_sweep.h"
#include "engine/physics/line_cast.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_cast.h"

namespace engine::phys {

// ============================================================================================
// Helpers
// ============================================================================================
namespace {

constexpr float kPi = 3.14159265f;

// Bullet's contact callback is a plain function: it reaches the scene whose step is running.
ContactScan* g_scan = nullptr;

bool on_contact_added(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    if (g_scan) g_scan->contact_added(w0->getCollisionObject(), w1->getCollisionObject(), cp);
    return false;
}

bool is_ghost(const btCollisionObject* co) {
    return co->getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
}

// Triggers are tested afresh each step: manifolds for them would only hold stale points. (Only
// the step's pass skips them; the pair tests of ContactScan still need the dispatcher's help.)
void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                   const btDispatcherInfo& info) {
    if (is_ghost(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject)) ||
        is_ghost(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Pairs that could never be reported are never made: a carousel's seats would otherwise be
// tested against each other every step.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return pair_wanted(a, b);
    }
};

// Kinematic bodies get the velocity of how code moved them (Body::follow_motion) instead of
// Bullet's own reading, before the step's contacts and solver use it.
class Dynamics final : public btDiscreteDynamicsWorld {
  public:
    Dynamics(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
             btConstraintSolver* solver, btCollisionConfiguration* config, const Time& time)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), time_(time) {}

  protected:
    void saveKinematicState(btScalar step) override {
        // Code's moves of this frame were made before its steps, at the frame's start.
        const int64_t now_us = time_.frame_start_us();
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btRigidBody* r = btRigidBody::upcast(m_collisionObjects[i]);
            if (!r || !r->isKinematicObject() || r->getActivationState() == ISLAND_SLEEPING)
                continue;
            if (Body* b = body_of(r))
                b->follow_motion(now_us, step);
            else
                r->saveKinematicState(step);
        }
    }

    // Bullet damps and predicts every dynamic body each step, asleep or not. One asleep
    // without speed (Bullet zeroes it every step it sleeps) is neither moved nor has its
    // predicted frame read before a step integrates it again, so it is left alone.
    void predictUnconstraintMotion(btScalar step) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* r = m_nonStaticRigidBodies[i];
            if (r->isStaticOrKinematicObject()) continue;
            if (!r->isActive() && r->getLinearVelocity().isZero() &&
                r->getAngularVelocity().isZero())
                continue;
            r->applyDamping(step);
            r->predictIntegratedTransform(step, r->getInterpolationWorldTransform());
        }
    }

  private:
    const Time& time_;
};

std::size_t chain_of(const Object& o) {
    std::size_t h = 0;
    for (const Object* p = o.parent(); p; p = p->parent())
        h = h * 31 + std::hash<const void*>()(p);
    return h;
}

template <class T>
void swap_remove(std::vector<std::unique_ptr<T>>& list, T* item) {
    std::size_t slot = item->slot;
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

}  // namespace

// ============================================================================================
// Setup
// ============================================================================================

BulletScene::BulletScene(Engine& engine) : engine_(engine), contacts_(engine.world()) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(near_callback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    ghost_pairs_ = std::make_unique<btGhostPairCallback>();
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghost_pairs_.get());
    pair_filter_ = std::make_unique<PairFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pair_filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<Dynamics>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                        config_.get(), engine.time());
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders keep their boxes until they move: do not recompute hundreds per step.
    world_->setForceUpdateAllAabbs(false);
    gContactAddedCallback = on_contact_added;
}

BulletScene::~BulletScene() {
    for (auto& b : bodies_) {
        remove_from_world(*b);
        if (b->rb) b->rb->body_ = nullptr;
    }
    for (auto& m : members_)
        m->collider->member_ = nullptr;
    bodies_.clear();
    members_.clear();
    world_.reset();
}

glm::vec3 BulletScene::gravity() const {
    return to_glm(world_->getGravity());
}

void BulletScene::set_gravity(glm::vec3 g) {
    world_->setGravity(to_bt(g));
    for (auto& b : bodies_)
        if (b->kind == BodyKind::Rigid && b->rb->use_gravity()) b->rigid()->setGravity(to_bt(g));
}

std::size_t BulletScene::body_count() const {
    return std::size_t(world_->getNumCollisionObjects());
}

Body* BulletScene::new_body(BodyKind kind, Object& object) {
    auto b = std::make_unique<Body>();
    b->key = next_key_++;
    b->kind = kind;
    b->object = &object;
    b->object_id = object.id();
    b->slot = bodies_.size();
    bodies_.push_back(std::move(b));
    return bodies_.back().get();
}

void BulletScene::drop_body(Body* b) {
    remove_from_world(*b);
    contacts_.end_body(b->key);
    swap_remove(bodies_, b);
}

void BulletScene::add_to_world(Body& b) {
    if (b.in_world || !b.co || !b.co->getCollisionShape()) return;
    if (btRigidBody* r = b.rigid())
        world_->addRigidBody(r, b.group, b.mask);
    else
        world_->addCollisionObject(b.co.get(), b.group, b.mask);
    // Static colliders and triggers sleep: Bullet then skips their boxes unless they move.
    if (b.kind == BodyKind::Static || b.kind == BodyKind::Trigger)
        b.co->forceActivationState(ISLAND_SLEEPING);
    b.in_world = true;
}

void BulletScene::remove_from_world(Body& b) {
    if (!b.in_world) return;
    if (btRigidBody* r = b.rigid())
        world_->removeRigidBody(r);
    else
        world_->removeCollisionObject(b.co.get());
    b.in_world = false;
}

// ============================================================================================
// Members joining and leaving
// ============================================================================================

Member* BulletScene::new_member(Collider& c) {
    auto m = std::make_unique<Member>();
    m->key = next_key_++;
    m->collider = &c;
    m->object = &c.object();
    m->object_id = c.object().id();
    m->chain = chain_of(c.object());
    m->slot = members_.size();
    c.member_ = m.get();
    members_.push_back(std::move(m));
    return members_.back().get();
}

void BulletScene::drop_member(Member* m) {
    m->collider->member_ = nullptr;
    swap_remove(members_, m);
}

void BulletScene::add_collider(Collider& c) {
    if (c.member_) return;
    place(*new_member(c));
}

void BulletScene::remove_collider(Collider& c) {
    Member* m = c.member_;
    if (!m) return;
    contacts_.end_collider(m->key);
    unplace(*m);
    drop_member(m);
    deliver();
}

void BulletScene::collider_changed(Collider& c) {
    Member* m = c.member_;
    if (!m || !m->body) return;
    Body& b = *m->body;
    const bool was_trigger = b.kind == BodyKind::Trigger;
    if (b.kind != BodyKind::Controller && was_trigger != c.is_trigger()) {
        // Switching between trigger and solid is leaving as one and joining as the other.
        if (was_trigger) contacts_.end_collider(m->key);
        unplace(*m);
        place(*m);
    } else if (b.kind == BodyKind::Rigid) {
        remove_from_world(b);  // out before the compound's old shape goes
        build_shape(*m);
        rebuild_rigid(b);
    } else {
        swap_shape(b);
    }
    deliver();
}

Rigidbody* BulletScene::find_owner(const Object& o) const {
    for (const Object* p = &o; p; p = p->parent())
        for (Component* c : p->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && rb->body_) return rb;
    return nullptr;
}

void BulletScene::build_shape(Member& m) {
    m.scale = m.object->lossy_scale();
    const bool moving = m.owner || m.collider->kind() == ColliderKind::Controller;
    m.shape = ColliderShape::build(*m.collider, m.scale, moving);
}

void BulletScene::place(Member& m) {
    m.chain = chain_of(*m.object);
    const bool controller = m.collider->kind() == ColliderKind::Controller;
    m.owner = controller ? nullptr : find_owner(*m.object);
    m.owner_object = m.owner ? m.owner->object().id() : ObjectId{};
    if (controller) return make_single(m, BodyKind::Controller);
    if (m.collider->is_trigger()) return make_single(m, BodyKind::Trigger);
    if (!m.owner) return make_single(m, BodyKind::Static);
    Body& b = *m.owner->body_;
    build_shape(m);
    m.body = &b;
    b.parts.push_back(&m);
    rebuild_rigid(b);
}

void BulletScene::unplace(Member& m) {
    Body* b = m.body;
    m.body = nullptr;
    if (!b) return;
    if (b->kind == BodyKind::Rigid) {
        b->parts.erase(std::remove(b->parts.begin(), b->parts.end(), &m), b->parts.end());
        rebuild_rigid(*b);  // before the member's shape goes: the compound still holds it
    } else {
        drop_body(b);
    }
}

void BulletScene::make_single(Member& m, BodyKind kind) {
    build_shape(m);
    Body& b = *new_body(kind, *m.object);
    b.parts = {&m};
    m.body = &b;
    if (kind == BodyKind::Controller) b.cc = static_cast<CharacterController*>(m.collider);
    b.create();
    put(b, false);
    add_to_world(b);
}

void BulletScene::swap_shape(Body& b) {
    Member& m = *b.parts.front();
    // Algorithms cached in the manifolds know the old shape: drop them before it goes.
    forget_manifolds(b);
    const bool was_in = b.in_world;
    remove_from_world(b);
    ColliderShape old = std::move(m.shape);
    build_shape(m);
    b.co->setCollisionShape(m.shape.shape());
    ++b.shape_gen;
    put(b, false);
    if (was_in || m.shape.shape()) add_to_world(b);
}

// ============================================================================================
// Rigid bodies
// ============================================================================================

void BulletScene::add_body(Rigidbody& rb) {
    if (rb.body_) return;
    Body& b = *new_body(BodyKind::Rigid, rb.object());
    b.rb = &rb;
    rb.body_ = &b;
    b.create();
    rebuild_rigid(b);
    if (!rb.is_kinematic()) {
        b.rigid()->setLinearVelocity(to_bt(rb.velocity_));
        b.rigid()->setAngularVelocity(to_bt(rb.angular_velocity_));
    }
    // Colliders below that were static (or moved with a body further up) now move with it.
    reown_subtree(rb.object());
    deliver();
}

void BulletScene::remove_body(Rigidbody& rb) {
    Body* b = rb.body_;
    if (!b) return;
    rb.velocity_ = to_glm(b->rigid()->getLinearVelocity());
    rb.angular_velocity_ = to_glm(b->rigid()->getAngularVelocity());
    rb.body_ = nullptr;
    std::vector<Member*> parts = std::move(b->parts);
    b->parts.clear();
    b->children.clear();
    for (Member* m : parts)
        m->body = nullptr;
    Object& root = *b->object;
    drop_body(b);
    for (Member* m : parts)
        place(*m);
    reown_subtree(root);
    deliver();
}

void BulletScene::body_changed(Rigidbody& rb) {
    Body& b = *rb.body_;
    btRigidBody& r = *b.rigid();
    const bool switched = b.kinematic != rb.is_kinematic();
    remove_from_world(b);
    b.configure_rigid(gravity());
    if (switched || rb.is_kinematic()) {
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
        put(b, false);
    }
    add_to_world(b);
    r.activate(true);
}

void BulletScene::reown_subtree(const Object& root) {
    for (std::size_t i = 0; i < members_.size(); ++i) {
        Member& m = *members_[i];
        if (m.collider->kind() == ColliderKind::Controller || !within(*m.object, root)) continue;
        if (find_owner(*m.object) == m.owner && m.body) continue;
        unplace(m);
        place(m);
    }
}

void BulletScene::rebuild_rigid(Body& b) {
    remove_from_world(b);
    b.rebuild_compound();
    ++b.shape_gen;
    b.configure_rigid(gravity());
    put(b, true);
    b.co->setInterpolationWorldTransform(b.co->getWorldTransform());
    add_to_world(b);
}

// ============================================================================================
// Syncing
// ============================================================================================

void BulletScene::put(Body& b, bool keep_motion) {
    b.pose = pose_of(*b.object);
    const btTransform t = b.frame(b.pose);
    btRigidBody* r = b.rigid();
    if (r && b.dynamic()) {
        // The interpolation frame too: nothing is swept from the old place.
        r->setCenterOfMassTransform(t);
        // Bullet leaves a sleeping body where it was put: hanging in the air, or in a wall.
        r->activate(true);
    } else {
        b.co->setWorldTransform(t);
        if (!keep_motion) {
            b.motion = KinematicMotion{};  // a jump, not a move: no speed is read from it
            b.co->setInterpolationWorldTransform(t);
            if (r) {
                r->setLinearVelocity(btVector3(0, 0, 0));
                r->setAngularVelocity(btVector3(0, 0, 0));
            }
        }
    }
    if (b.in_world) world_->updateSingleAabb(b.co.get());
}

void BulletScene::forget_manifolds(Body& b) {
    if (!b.in_world || !b.co->getBroadphaseHandle()) return;
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(b.co->getBroadphaseHandle(),
                                                                dispatcher_.get());
}

void BulletScene::wake_around(Body& b) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (Body* o = body_of(co); o && o->dynamic()) co->activate(true);
            return true;
        }
    } waker;
    if (!b.in_world) return;
    btVector3 lo, hi;
    b.co->getCollisionShape()->getAabb(b.co->getWorldTransform(), lo, hi);
    const btVector3 margin(0.05f, 0.05f, 0.05f);  // what rests on it touches its box's faces
    broadphase_->aabbTest(lo - margin, hi + margin, waker);
}

void BulletScene::check_parents() {
    // Nothing anywhere took a new parent since the last look: no chain can have changed.
    const uint64_t clock = Object::parent_clock();
    if (clock == parent_clock_) return;
    parent_clock_ = clock;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        Member& m = *members_[i];
        const std::size_t chain = chain_of(*m.object);
        if (chain == m.chain) continue;
        m.chain = chain;
        if (m.collider->kind() != ColliderKind::Controller && find_owner(*m.object) != m.owner) {
            unplace(m);
            place(m);
        }
    }
}

void BulletScene::sync_before_step() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Body& b = *bodies_[i];
        if (!b.co) continue;
        // Level geometry never moves and resting bodies lie still: an unchanged stamp spares
        // the world-pose maths.
        const uint64_t stamp = b.stamp();
        if (stamp == b.seen_stamp) continue;
        b.seen_stamp = stamp;
        const Pose now = pose_of(*b.object);
        const bool rescaled = now.scale != b.pose.scale;
        if (b.kind == BodyKind::Rigid) {
            if (rescaled || b.parts_moved()) {
                remove_from_world(b);  // out before the compound's old shapes go
                for (Member* m : b.parts)
                    if (m->object->lossy_scale() != m->scale) build_shape(*m);
                rebuild_rigid(b);
            } else if (!now.same(b.pose)) {
                // Kinematic bodies follow with the velocity of the jump; dynamic ones were put
                // there by code and arrive without old contact points.
                put(b, b.rb->is_kinematic());
                if (b.dynamic()) {
                    forget_manifolds(b);
                    b.co->activate(true);
                }
            }
            continue;
        }
        if (now.same(b.pose)) continue;
        // Bodies resting on a static collider that moves away, or that it moves into, wake.
        if (b.kind == BodyKind::Static) wake_around(b);
        if (rescaled) {
            swap_shape(b);
        } else {
            put(b, false);
        }
        if (b.kind == BodyKind::Static) wake_around(b);
        // A controller put somewhere by code (a ride, a parent that moves) drops Bullet's old
        // contact points; the step's own test tells what it still leans on.
        if (b.kind == BodyKind::Controller) forget_manifolds(b);
    }
}

void BulletScene::sync_after_step() {
    for (auto& bp : bodies_) {
        Body& b = *bp;
        if (!b.dynamic() || !b.co->isActive()) continue;
        const btTransform& t = b.co->getWorldTransform();
        const glm::quat q = to_glm(t.getRotation());
        b.object->set_rotation(q);
        b.object->set_position(to_glm(t.getOrigin()) - q * b.offset);
        b.pose = pose_of(*b.object);
        b.seen_stamp = b.stamp();  // its parts moved along: they keep their places on it
    }
    // Triggers riding a body move with it before they are tested.
    for (auto& bp : bodies_) {
        Body& b = *bp;
        if (b.kind != BodyKind::Trigger || !b.parts.front()->owner) continue;
        const uint64_t stamp = b.stamp();
        if (stamp == b.seen_stamp) continue;
        b.seen_stamp = stamp;
        if (!pose_of(*b.object).same(b.pose)) put(b, false);
    }
    // Boxes of what the step moved, so that the triggers' pairs are current.
    world_->updateAabbs();
}

// ============================================================================================
// The step
// ============================================================================================

void BulletScene::step(float seconds) {
    if (seconds <= 0.0f) return;
    contacts_.begin_step(++step_);
    scan_.begin_step();
    check_parents();
    sync_before_step();
    g_scan = &scan_;
    world_->stepSimulation(seconds, 0, seconds);
    g_scan = nullptr;
    sync_after_step();
    scan_.collect_collisions(*world_, contacts_);
    std::vector<Body*> triggers;
    for (auto& b : bodies_) {
        if (b->kind == BodyKind::Trigger && b->in_world) triggers.push_back(b.get());
        if (b->kind == BodyKind::Controller && b->in_world)
            scan_.collect_controller(*world_, *b, 2.0f * b->cc->skin_width(), contacts_);
    }
    scan_.collect_triggers(*world_, triggers, contacts_, step_);
    contacts_.end_step();
    deliver();
}

// ============================================================================================
// Controllers
// ============================================================================================

uint32_t BulletScene::move_controller(CharacterController& cc, glm::vec3 d) {
    Member* m = cc.member_;
    Body* b = m ? m->body : nullptr;
    if (!b || !b->in_world) return CollisionFlags::None;
    const Pose now = pose_of(*b->object);
    if (!now.same(b->pose)) {
        if (now.scale != b->pose.scale)
            swap_shape(*b);
        else
            put(*b, false);
        forget_manifolds(*b);
    }
    const auto& shape = static_cast<const btConvexShape&>(*b->co->getCollisionShape());
    SweepSettings s;
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        s.radius = static_cast<const btCapsuleShape&>(shape).getRadius();
        s.half_cylinder = static_cast<const btCapsuleShape&>(shape).getHalfHeight();
    } else {
        s.radius = static_cast<const btSphereShape&>(shape).getRadius();
        s.half_cylinder = 0.0f;
    }
    s.skin = std::min(cc.skin_width(), 0.5f * s.radius);
    s.step_offset = cc.step_offset();
    s.min_ground_y = std::cos(cc.slope_limit() * kPi / 180.0f) - 1e-4f;
    s.was_grounded = cc.grounded_;
    const glm::vec3 start = to_glm(b->co->getWorldTransform().getOrigin());
    SweepResult r = ControllerSweep(*world_, *b, shape, s).move(start, d);

    const glm::vec3 moved = r.centre - start;
    b->object->set_position(b->object->position() + moved);
    b->pose = pose_of(*b->object);
    btTransform t = b->co->getWorldTransform();
    t.setOrigin(to_bt(r.centre));
    b->co->setWorldTransform(t);
    world_->updateSingleAabb(b->co.get());

    const float dt = engine_.time().delta();
    cc.velocity_ = dt > 0.0f ? moved / dt : glm::vec3(0.0f);
    cc.flags_ = r.flags;
    cc.grounded_ = r.grounded;
    // What it ran into hears of the speed it was asked to go in that direction, not the speed
    // it kept (a wall stops it dead, yet was hit at walking pace).
    for (const SweepTouch& touch : r.touches) {
        ContactInfo info;
        info.point = touch.point;
        info.normal = touch.normal;
        info.velocity_a = dt > 0.0f ? touch.motion / dt : glm::vec3(0.0f);
        info.velocity_b = velocity_at(*touch.body->co, touch.point);
        contacts_.collision_touch(b->key, b->side(-1), touch.body->key,
                                  touch.body->side(touch.index), info);
    }
    return r.flags;
}

// ============================================================================================
// Teleports
// ============================================================================================

bool BulletScene::teleport(Object& target, glm::vec3 position) {
    // The body that carries the target: a controller or a dynamic body on it or above it.
    Object* carrier = nullptr;
    for (Object* o = &target; o && !carrier; o = o->parent())
        for (Component* c : o->components()) {
            auto* cc = dynamic_cast<CharacterController*>(c);
            auto* rb = dynamic_cast<Rigidbody*>(c);
            if ((cc && cc->in_world()) || (rb && rb->in_world() && !rb->is_kinematic()))
                carrier = o;
        }
    Object& mover = carrier ? *carrier : target;
    mover.set_position(mover.position() + (position - target.position()));
    bool moved = carrier != nullptr;
    for (auto& bp : bodies_) {
        Body& b = *bp;
        if (!b.co || !within(*b.object, mover)) continue;
        put(b, false);
        forget_manifolds(b);
        contacts_.end_body(b.key);
        if (b.cc) {
            b.cc->grounded_ = false;
            b.cc->flags_ = CollisionFlags::None;
            b.cc->velocity_ = glm::vec3(0.0f);
        }
        moved = moved || b.moving();
    }
    deliver();
    return moved;
}

// ============================================================================================
// Queries
// ============================================================================================

bool BulletScene::line_cast(glm::vec3 from, glm::vec3 to, RaycastHit& hit, uint32_t layer_mask,
                            bool hit_triggers, bool static_only) {
    return cast_line(*world_, from, to, hit, layer_mask, hit_triggers, static_only);
}

bool BulletScene::sphere_cast(glm::vec3 from, glm::vec3 to, float radius, RaycastHit& hit,
                              uint32_t layer_mask, bool static_only) {
    return cast_sphere(*world_, from, to, radius, hit, layer_mask, static_only);
}

bool BulletScene::static_bounds(glm::vec3& lo, glm::vec3& hi) const {
    bool any = false;
    for (const auto& b : bodies_) {
        if (b->kind != BodyKind::Static || !b->in_world) continue;
        btVector3 a, z;
        b->co->getCollisionShape()->getAabb(b->co->getWorldTransform(), a, z);
        lo = any ? glm::min(lo, to_glm(a)) : to_glm(a);
        hi = any ? glm::max(hi, to_glm(z)) : to_glm(z);
        any = true;
    }
    return any;
}

}  // namespace engine::phys
