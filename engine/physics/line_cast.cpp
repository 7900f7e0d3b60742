// cast_line: Bullet's ray test, filtered by the layers of the colliders' objects.
#include "engine/physics/line_cast.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/object.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"

namespace engine::phys {

namespace {

// Two filters narrow the ray test. cast_sees rejects a whole body by its trigger and static flags
// before Bullet tests its shape, while cast_member judges a single hit by layer, since the
// colliders of one body can sit on different layers. LineCallback keeps the nearest accepted hit
// together with its member, and cast_line turns that pair into a RaycastHit once the test has
// ended.
struct LineCallback : btCollisionWorld::ClosestRayResultCallback {
    uint32_t layers;
    bool triggers, static_only;
    const Member* member = nullptr;

    LineCallback(const btVector3& from, const btVector3& to, uint32_t l, bool t, bool s)
        : ClosestRayResultCallback(from, to), layers(l), triggers(t), static_only(s) {}
    // Every group: the segment is no body of its own that groups would have to agree with.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return cast_sees(static_cast<const btCollisionObject*>(proxy->m_clientObject), triggers,
                         static_only);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool world_normal) override {
        const Member* m =
            cast_member(r.m_collisionObject,
                        r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1, layers);
        // Handing back the unchanged fraction keeps the ray at its present length, so a collider
        // behind a filtered one can still be found.
        if (!m) return m_closestHitFraction;
        member = m;
        return ClosestRayResultCallback::addSingleResult(r, world_normal);
    }
};

}  // namespace

bool cast_sees(const btCollisionObject* object, bool triggers, bool static_only) {
    const Body* b = body_of(object);
    return b && (triggers || b->kind != BodyKind::Trigger) &&
           (!static_only || b->kind == BodyKind::Static);
}

const Member* cast_member(const btCollisionObject* object, int part, uint32_t layers) {
    const Body* b = body_of(object);
    // The compound child that was hit tells which collider, and so which layer.
    const Member* m = b ? b->part(part) : nullptr;
    const int layer = m ? m->object->layer() : -1;
    // The range check must precede the shift, which is undefined for a negative count or one above
    // 31. Layer 3 tests bit value 8, so a mask of 0xA lets it through.
    if (!m || layer < 0 || layer > 31 || !(layers & (1u << layer))) return nullptr;
    return m;
}

void fill_hit(RaycastHit& hit, const Member& m, glm::vec3 point, glm::vec3 normal, float fraction,
              glm::vec3 from, glm::vec3 to) {
    hit.point = point;
    hit.normal = glm::normalize(normal);
    // The fraction is relative to the whole segment: 0.25 of a 10 m segment gives 2.5 m.
    hit.distance = fraction * glm::length(to - from);
    hit.object = m.object_id;
    hit.collider = m.collider->id();
}

bool cast_line(btCollisionWorld& world, glm::vec3 from, glm::vec3 to, RaycastHit& hit,
               uint32_t layer_mask, bool hit_triggers, bool static_only) {
    if (from == to) return false;
    LineCallback cb(to_bt(from), to_bt(to), layer_mask, hit_triggers, static_only);
    world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.hasHit() || !cb.member) return false;
    fill_hit(hit, *cb.member, to_glm(cb.m_hitPointWorld), to_glm(cb.m_hitNormalWorld),
             cb.m_closestHitFraction, from, to);
    return true;
}

}  // namespace engine::phys
