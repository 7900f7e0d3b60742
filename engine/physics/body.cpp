// Member and Body: the Bullet object's frame, rigid bodies built from their colliders, and the
// small lookups every part of the Bullet side shares.
#include "engine/physics/body.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

namespace engine::phys {

namespace {

// Damping per second (1/s) as Bullet's share of velocity lost per second.
float damping(float per_second) {
    // Bullet scales velocity by (1 - d)^dt, so this d yields exp(-per_second × dt), the same decay
    // whatever the step length. Drag 0 gives 0, and 1 gives about 0.632.
    return 1.0f - std::exp(-per_second);
}

// Bullet's factors are 1 for free and 0 for blocked, the reverse of the freeze flags: (1, 0, 0)
// becomes (0, 1, 1).
btVector3 locks(glm::vec3 axes) {
    return {axes.x >= 0.5f ? 0.0f : 1.0f, axes.y >= 0.5f ? 0.0f : 1.0f,
            axes.z >= 0.5f ? 0.0f : 1.0f};
}

}  // namespace

Body* body_of(const btCollisionObject* co) {
    return co ? static_cast<Body*>(co->getUserPointer()) : nullptr;
}

glm::vec3 velocity_at(const btCollisionObject& co, glm::vec3 point) {
    // Bullet marks kinematic bodies static as well (they have no mass); their velocity is real.
    const btRigidBody* r = btRigidBody::upcast(&co);
    if (!r || (r->isStaticObject() && !r->isKinematicObject())) return glm::vec3(0.0f);
    // Bullet wants the arm from the centre of mass, in world axes. Spinning at 2 rad/s about +Y, a
    // point 1 metre along +X moves at 2 metres a second toward -Z.
    return to_glm(r->getVelocityInLocalPoint(to_bt(point) - r->getCenterOfMassPosition()));
}

// Starts at `o` itself, so an object counts as within itself.
bool within(const Object& o, const Object& root) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

bool own_part(const Body& controller, const Object& other) {
    return controller.kind == BodyKind::Controller && within(other, *controller.object);
}

// Both filters must agree; then pairs sharing a carrier are dropped, so a trigger riding a
// Rigidbody does not meet that body or its other triggers. A null carrier never counts as shared.
bool pair_wanted(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const Body* x = body_of(static_cast<const btCollisionObject*>(a->m_clientObject));
    const Body* y = body_of(static_cast<const btCollisionObject*>(b->m_clientObject));
    if (!x || !y) return true;
    const Rigidbody* carrier = x->carrier();
    return !carrier || carrier != y->carrier();
}

// Tests the mask one way only, so the caller's mask decides what blocks. The controller's own body
// and colliders on its object or below are skipped, or it would stop itself. A proxy without a
// Body does not block, unlike in pair_wanted.
bool blocks_controller(const Body& self, const btBroadphaseProxy* proxy, int mask) {
    if (!(proxy->m_collisionFilterGroup & mask)) return false;
    Body* b = body_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return b && b != &self && b->kind != BodyKind::Trigger && !own_part(self, *b->object);
}

Body::Body() = default;
// Defaulted here, where Bullet's headers are included, because destroying the owned objects needs
// their complete types.
Body::~Body() = default;

btRigidBody* Body::rigid() const {
    return btRigidBody::upcast(co.get());
}

bool Body::dynamic() const {
    return kind == BodyKind::Rigid && rb && !rb->is_kinematic();
}

Rigidbody* Body::carrier() const {
    if (kind == BodyKind::Rigid) return rb;
    if (kind == BodyKind::Trigger && !parts.empty()) return parts.front()->owner;
    return nullptr;
}

// For a rigid body, `index` is the compound's child number, which matches `children` because
// rebuild_compound fills both in the same order. An index out of range falls back to the first.
Member* Body::part(int index) const {
    if (kind == BodyKind::Rigid) {
        if (index >= 0 && std::size_t(index) < children.size()) return children[std::size_t(index)];
        return children.empty() ? nullptr : children.front();
    }
    return parts.empty() ? nullptr : parts.front();
}

Side Body::side(int index) const {
    if (const Member* m = part(index)) return m->side();
    return {object_id, {}};
}

// Needs `kind` set beforehand, plus `rb` for Rigid or a first part for the other kinds. A Rigid
// body is unfinished after this: rebuild_compound gives it its shape, then configure_rigid its
// group and mask.
void Body::create() {
    const Member* m = parts.empty() ? nullptr : parts.front();
    switch (kind) {
        case BodyKind::Static:
            co = std::make_unique<btCollisionObject>();
            co->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            group = kGroupStatic;
            mask = kGroupDynamic | kGroupMovingTrigger;
            break;
        case BodyKind::Trigger:
            co = std::make_unique<btGhostObject>();
            co->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                  btCollisionObject::CF_STATIC_OBJECT);
            // Static triggers only care for what moves; triggers riding a body for everything.
            group = m->owner ? kGroupMovingTrigger : kGroupStaticTrigger;
            mask = m->owner
                       ? kGroupAll
                       : kGroupDynamic | kGroupKinematic | kGroupController | kGroupMovingTrigger;
            break;
        case BodyKind::Controller: {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, nullptr);
            auto r = std::make_unique<btRigidBody>(info);
            // Kinematic: Bullet reads its velocity from how far each move took it, so dynamic
            // bodies are pushed by a walking controller and never push it.
            r->setCollisionFlags(r->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            r->forceActivationState(DISABLE_DEACTIVATION);
            co = std::move(r);
            group = kGroupController;
            mask = kGroupDynamic | kGroupStaticTrigger | kGroupMovingTrigger;
            break;
        }
        case BodyKind::Rigid: {
            // Gives Bullet a shape to hold until the compound exists, and again whenever no part
            // has one.
            placeholder = std::make_unique<btSphereShape>(0.05f);
            btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, placeholder.get());
            co = std::make_unique<btRigidBody>(info);
            break;
        }
    }
    // body_of reads this back, so the Body must keep its address while the collision object is in
    // use.
    co->setUserPointer(this);
    co->setFriction(0.6f);
    if (kind != BodyKind::Rigid) co->setCollisionShape(m->shape.shape());
}

// Bullet's origin for a rigid body is its centre of mass, hence `offset`. Controllers drop the
// rotation, so their shape stays upright however the object tilts.
btTransform Body::frame(const Pose& p) const {
    const glm::vec3 at = kind == BodyKind::Rigid ? offset : parts.front()->shape.offset();
    return to_bt(p.apply(at), kind == BodyKind::Controller ? glm::quat(1, 0, 0, 0) : p.rotation);
}

// Bullet puts the centre of mass at the body's origin, so the shapes are shifted around their
// volume-weighted centre, as if equally dense. Volumes 1 at x = 0 and 3 at x = 4 give an offset of
// 3, placing the children at -3 and +1.
void Body::rebuild_compound() {
    pose = pose_of(*object);
    const glm::quat inv = glm::inverse(pose.rotation);
    glm::vec3 com(0.0f);
    float volume = 0.0f;
    children.clear();
    for (Member* m : parts) {
        // Stored before the shape test, because parts_moved compares shapeless parts as well.
        m->local.rotation = inv * m->object->rotation();
        m->local.position = inv * (m->object->position() - pose.position);
        if (!m->shape.shape()) continue;
        com += (m->local.position + m->local.rotation * m->shape.offset()) * m->shape.volume();
        volume += m->shape.volume();
        children.push_back(m);
    }
    offset = volume > 0.0f ? com / volume : glm::vec3(0.0f);
    compound = std::make_unique<btCompoundShape>(true, int(children.size()));
    for (Member* m : children) {
        glm::vec3 at = m->local.position + m->local.rotation * m->shape.offset() - offset;
        compound->addChildShape(to_bt(at, m->local.rotation), m->shape.shape());
    }
    rigid()->setCollisionShape(children.empty() ? static_cast<btCollisionShape*>(placeholder.get())
                                                : compound.get());
}

// Must follow rebuild_compound, since inertia and sweep sizes come from the shape. It can run
// again when the body changes, as the flags it manages are cleared first. Group and mask are only
// recorded here; Bullet takes them when a body is added to its world.
void Body::configure_rigid(glm::vec3 gravity) {
    btRigidBody& r = *rigid();
    const bool solid = !children.empty();
    int flags = r.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;  // for impact speeds
    if (rb->is_kinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.setCollisionFlags(flags);
    if (rb->is_kinematic()) {
        // Mass 0 keeps contacts from moving the body and sets Bullet's static flag; a real mass
        // clears that flag again.
        r.setMassProps(0.0f, btVector3(0, 0, 0));
        r.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        r.getCollisionShape()->calculateLocalInertia(rb->mass(), inertia);
        r.setMassProps(rb->mass(), inertia);
        // Forced, because setActivationState would not leave DISABLE_DEACTIVATION, which a
        // formerly kinematic body still holds.
        r.forceActivationState(ACTIVE_TAG);
        r.setDeactivationTime(0.0f);
    }
    r.updateInertiaTensor();
    r.setDamping(damping(rb->drag()), damping(rb->angular_drag()));
    r.setLinearFactor(locks(rb->freeze_position()));
    r.setAngularFactor(locks(rb->freeze_rotation()));
    r.setFriction(0.6f);
    // Without this flag, adding the body to the world would overwrite its zero gravity with the
    // world's.
    r.setFlags(rb->use_gravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Comes after setMassProps because Bullet turns the acceleration into a force using the
    // current mass.
    r.setGravity(rb->use_gravity() ? to_bt(gravity) : btVector3(0, 0, 0));
    // Small fast bodies are swept between steps rather than passing through thin walls.
    if (solid && !rb->is_kinematic()) {
        btVector3 lo, hi;
        r.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        float smallest = std::min({size.x(), size.y(), size.z()});
        // For a thinnest side of 0.2 metres, sweeping starts above 0.1 metres of motion a step,
        // with a sphere of radius 0.08 that fits inside the shape.
        r.setCcdMotionThreshold(0.5f * smallest);
        r.setCcdSweptSphereRadius(0.4f * smallest);
    }
    kinematic = rb->is_kinematic();
    // Zero in both group and mask matches nothing, so a body without shapes moves but touches
    // nothing.
    group = !solid ? 0 : rb->is_kinematic() ? kGroupKinematic : kGroupDynamic;
    mask = !solid               ? 0
           : rb->is_kinematic() ? kGroupDynamic | kGroupStaticTrigger | kGroupMovingTrigger
                                : kGroupAll;
}

uint64_t Body::stamp() const {
    uint64_t s = object->transform_stamp();
    if (kind == BodyKind::Rigid)
        for (const Member* m : parts)
            if (m->object != object) s = std::max(s, m->object->transform_stamp());
    return s;
}

// Compares poses relative to the body with those rebuild_compound stored, so moving the whole
// object is no change, while a part shifting against it is.
bool Body::parts_moved() const {
    constexpr float kEps = 1e-5f;
    const glm::quat inv = glm::inverse(pose.rotation);
    for (const Member* m : parts) {
        if (m->object == object) continue;
        glm::vec3 at = inv * (m->object->position() - pose.position);
        glm::quat turn = inv * m->object->rotation();
        // The absolute value is needed because q and -q are the same rotation. The tolerance lets
        // turns below about half a degree pass; scale is compared exactly.
        if (glm::any(glm::greaterThan(glm::abs(at - m->local.position), glm::vec3(kEps))) ||
            std::abs(glm::dot(turn, m->local.rotation)) < 1.0f - kEps ||
            m->object->lossy_scale() != m->scale)
            return true;
    }
    return false;
}

// Derives a velocity from how far the transform went since the last reading and gives it to
// Bullet: 0.05 metres in 20,000 microseconds is 2.5 metres a second. A negative since_us means no
// earlier reading, so that call only records the pose.
void Body::follow_motion(int64_t now_us, float step) {
    btRigidBody& r = *rigid();
    const btTransform& now = r.getWorldTransform();
    const glm::vec3 at = to_glm(now.getOrigin());
    const glm::quat turn = to_glm(now.getRotation());
    KinematicMotion& m = motion;
    if (m.since_us >= 0 && (at != m.at || turn != m.turn)) {
        const int64_t took_us = now_us - m.since_us;
        btVector3 linear, angular;
        // When the clock has not advanced, the step length stands in for the elapsed time and
        // avoids a division by zero.
        btTransformUtil::calculateVelocity(
            to_bt(m.at, m.turn), now, took_us > 0 ? float(took_us) * 1e-6f : step, linear, angular);
        m.linear = to_glm(linear);
        m.angular = to_glm(angular);
    } else if (m.since_us >= 0 && now_us > m.since_us) {
        m.linear = m.angular = glm::vec3(0.0f);  // a frame went by without a move: at rest
    }
    // Otherwise a second step of the same frame: nothing new is known, the pace holds.
    m.at = at;
    m.turn = turn;
    m.since_us = std::max(m.since_us, now_us);
    r.setLinearVelocity(to_bt(m.linear));
    r.setAngularVelocity(to_bt(m.angular));
    r.setInterpolationLinearVelocity(r.getLinearVelocity());
    r.setInterpolationAngularVelocity(r.getAngularVelocity());
    // Bullet derives a kinematic body's velocity from the gap between this transform and the
    // current one; closing it keeps the same move from counting twice.
    r.setInterpolationWorldTransform(now);
}

}  // namespace engine::phys
