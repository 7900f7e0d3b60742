// ContactScan: collision pairs from Bullet's manifolds, trigger pairs from ghosts tested
// afresh every step, and what each character controller leans on.
//
// Index: samples · collisions · triggers · controllers
#include "engine/physics/contact_scan.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/quick_overlap.h"

namespace engine::phys {

// ============================================================================================
// Samples
// ============================================================================================

void ContactScan::contact_added(const btCollisionObject* a, const btCollisionObject* b,
                                const btManifoldPoint& p) {
    if (sample(a, b)) return;  // the first point of the step has the velocities before impact
    samples_.push_back({a, b, velocity_at(*a, to_glm(p.getPositionWorldOnA())),
                        velocity_at(*b, to_glm(p.getPositionWorldOnB()))});
}

const ContactScan::Sample* ContactScan::sample(const btCollisionObject* a,
                                               const btCollisionObject* b) const {
    for (const Sample& s : samples_)
        if ((s.a == a && s.b == b) || (s.a == b && s.b == a)) return &s;
    return nullptr;
}

// ============================================================================================
// Collisions
// ============================================================================================

namespace {
// Asleep or fixed, and without a speed left over from the moment it fell asleep.
bool still(const btCollisionObject& co) {
    if (co.isActive()) return false;
    const btRigidBody* r = btRigidBody::upcast(&co);
    return !r || (r->getLinearVelocity().isZero() && r->getAngularVelocity().isZero());
}
}  // namespace

void ContactScan::collect_collisions(btCollisionWorld& world, ContactTracker& tracker) const {
    btDispatcher& dispatcher = *world.getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        Body* a = body_of(m->getBody0());
        Body* b = body_of(m->getBody1());
        if (!a || !b) continue;
        // A pile at rest: Bullet recomputed nothing, so there is nothing new to read.
        if (still(*m->getBody0()) && still(*m->getBody1()) &&
            tracker.collision_again(a->key, b->key))
            continue;
        int deepest = 0;
        for (int k = 1; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance())
                deepest = k;
        const btManifoldPoint& p = m->getContactPoint(deepest);
        ContactInfo info;
        info.point = to_glm(p.getPositionWorldOnB());
        info.normal = to_glm(p.m_normalWorldOnB);  // on b, towards a
        if (const Sample* s = sample(m->getBody0(), m->getBody1())) {
            const bool same = s->a == m->getBody0();
            info.velocity_a = same ? s->velocity_a : s->velocity_b;
            info.velocity_b = same ? s->velocity_b : s->velocity_a;
        } else {
            info.velocity_a = velocity_at(*m->getBody0(), to_glm(p.getPositionWorldOnA()));
            info.velocity_b = velocity_at(*m->getBody1(), info.point);
        }
        tracker.collision_touch(a->key, a->side(p.m_index0), b->key, b->side(p.m_index1), info);
    }
}

// ============================================================================================
// Triggers
// ============================================================================================
namespace {

// Collects the compound children of `other` that overlap (index -1 for a plain shape).
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* other;
    std::vector<int> parts;

    explicit OverlapCallback(const btCollisionObject* o) : other(o) {
        m_collisionFilterGroup = kGroupAll;
        m_collisionFilterMask = kGroupAll;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper*, int,
                             int index1) override {
        if (cp.getDistance() > 0.0f) return 0;
        int index = w0->getCollisionObject() == other ? index0 : index1;
        if (std::find(parts.begin(), parts.end(), index) == parts.end()) parts.push_back(index);
        return 0;
    }
};

}  // namespace

bool ContactScan::Where::operator==(const Where& o) const {
    return shape_gen == o.shape_gen && std::memcmp(frame, o.frame, sizeof frame) == 0;
}

ContactScan::Where ContactScan::where(const Body& b) {
    Where w;
    std::memset(&w, 0, sizeof w);
    b.co->getWorldTransform().getOpenGLMatrix(w.frame);
    w.shape_gen = b.shape_gen;
    return w;
}

const std::vector<int>& ContactScan::overlap(btCollisionWorld& world, Body& trigger,
                                             Body& other, uint32_t step) {
    const Where mine = where(trigger), theirs = where(other);
    auto it = std::find_if(tested_.begin(), tested_.end(), [&](const Tested& t) {
        return t.trigger == trigger.key && t.other == other.key;
    });
    if (it == tested_.end()) {
        tested_.push_back({trigger.key, other.key, mine, theirs, {}, 0});
        it = tested_.end() - 1;
    } else if (it->mine == mine && it->theirs == theirs) {
        // The same shapes at the very same places overlap just as they did.
        it->step = step;
        return it->parts;
    }
    it->mine = mine;
    it->theirs = theirs;
    it->step = step;
    if (quick_overlap(*trigger.co, *other.co, it->parts) != Overlap::Unsure) return it->parts;
    OverlapCallback test(other.co.get());
    world.contactPairTest(trigger.co.get(), other.co.get(), test);
    it->parts = std::move(test.parts);
    return it->parts;
}

void ContactScan::collect_triggers(btCollisionWorld& world, const std::vector<Body*>& triggers,
                                   ContactTracker& tracker, uint32_t step) {
    for (Body* t : triggers) {
        btGhostObject* ghost = btGhostObject::upcast(t->co.get());
        Member& mine = *t->parts.front();
        const bool mine_moves = mine.owner != nullptr;
        for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
            btCollisionObject* co = ghost->getOverlappingObject(i);
            Body* o = body_of(co);
            if (!o || o == t || o->parts.empty()) continue;
            if (o->kind == BodyKind::Trigger) {
                if (o->key < t->key) continue;  // that trigger's own pass tests this pair
                if (!mine_moves && !o->parts.front()->owner) continue;
            } else if (!mine_moves && !o->moving()) {
                continue;
            }
            // A body's trigger and its own solid parts, or a controller and its model.
            if (mine.owner && o->kind == BodyKind::Rigid && o->rb == mine.owner) continue;
            if (o->kind == BodyKind::Controller && own_part(*o, *mine.object)) continue;
            for (int index : overlap(world, *t, *o, step))
                if (Member* theirs = o->part(index))
                    tracker.trigger_touch(mine.key, mine.side(), theirs->key, theirs->side());
        }
    }
    // Pairs whose boxes parted (or whose bodies went) are tested afresh when they meet again.
    std::erase_if(tested_, [&](const Tested& t) { return t.step != step; });
}

// ============================================================================================
// Controllers
// ============================================================================================
namespace {

struct LeanCallback : btCollisionWorld::ContactResultCallback {
    const Body& self;
    const btCollisionObject* probe;
    struct Touch {
        Body* body;
        int index;
        glm::vec3 point, normal;  // normal from the other towards the controller
    };
    std::vector<Touch> touches;

    LeanCallback(const Body& s, const btCollisionObject* p) : self(s), probe(p) {
        m_collisionFilterGroup = kGroupController;
        m_collisionFilterMask = kGroupSolid;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks_controller(self, proxy, m_collisionFilterMask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        if (cp.getDistance() > 0.0f) return 0;
        const bool self_first = w0->getCollisionObject() == probe;
        const btCollisionObject* other = (self_first ? w1 : w0)->getCollisionObject();
        Body* b = body_of(other);
        if (!b) return 0;
        int index = self_first ? index1 : index0;
        for (const Touch& t : touches)
            if (t.body == b) return 0;
        glm::vec3 n = to_glm(cp.m_normalWorldOnB);  // on w1's object, towards w0's
        glm::vec3 point = to_glm(self_first ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
        touches.push_back({b, index, point, self_first ? -n : n});
        return 0;
    }
};

}  // namespace

void ContactScan::collect_controller(btCollisionWorld& world, Body& controller, float reach,
                                     ContactTracker& tracker) const {
    // Bullet reports no gaps to contact tests, so a capsule fattened by the reach looks for
    // overlaps instead.
    const btCollisionShape* own = controller.co->getCollisionShape();
    std::unique_ptr<btCollisionShape> fat;
    if (own->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        auto* cap = static_cast<const btCapsuleShape*>(own);
        fat =
            std::make_unique<btCapsuleShape>(cap->getRadius() + reach, 2.0f * cap->getHalfHeight());
    } else {
        fat = std::make_unique<btSphereShape>(static_cast<const btSphereShape*>(own)->getRadius() +
                                              reach);
    }
    btCollisionObject probe;
    probe.setCollisionShape(fat.get());
    probe.setWorldTransform(controller.co->getWorldTransform());
    LeanCallback lean(controller, &probe);
    world.contactTest(&probe, lean);
    for (const LeanCallback::Touch& t : lean.touches) {
        ContactInfo info;
        info.point = t.point;
        info.normal = t.normal;  // from the other (b) towards the controller (a)
        // Its own last move, not Bullet's per-step reading: frames and steps do not line up,
        // so that one swings between one and two frames' worth of motion.
        info.velocity_a = controller.cc->velocity();
        info.velocity_b = velocity_at(*t.body->co, t.point);
        tracker.collision_touch(controller.key, controller.side(-1), t.body->key,
                                t.body->side(t.index), info);
    }
}

}  // namespace engine::phys
