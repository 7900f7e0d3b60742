// cast_sphere: Bullet's convex sweep of a sphere, filtered by body kind and the layers of the
// colliders' objects.
#include "engine/physics/sphere_cast.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/object.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/line_cast.h"

namespace engine::phys {

namespace {

// Sweeps a sphere through the Bullet world and keeps the nearest collider that passes the filters.
// needsCollision drops whole objects before the exact test, addSingleResult then filters by layer
// and remembers the member hit, and cast_sphere turns the final result into a RaycastHit.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    uint32_t layers;
    bool static_only;
    const Member* member = nullptr;

    SweepCallback(const btVector3& from, const btVector3& to, uint32_t l, bool s)
        : ClosestConvexResultCallback(from, to), layers(l), static_only(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The base test is not called, so Bullet's own filter groups and masks play no part.
        return cast_sees(static_cast<const btCollisionObject*>(proxy->m_clientObject), false,
                         static_only);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool world_normal) override {
        const Member* m =
            cast_member(r.m_hitCollisionObject,
                        r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1, layers);
        // Returning the old fraction keeps the sweep open behind a filtered collider: after one
        // skipped at 0.3, another at 0.6 can still win.
        if (!m) return m_closestHitFraction;
        member = m;
        return ClosestConvexResultCallback::addSingleResult(r, world_normal);
    }
};

}  // namespace

bool cast_sphere(btCollisionWorld& world, glm::vec3 from, glm::vec3 to, float radius,
                 RaycastHit& hit, uint32_t layer_mask, bool static_only) {
    // The negated comparison also rejects a NaN radius.
    if (from == to || !(radius > 0.0f)) return false;
    btSphereShape sphere(radius);
    btTransform a, b;
    // btTransform's default constructor leaves the rotation unset, and setOrigin fills only the
    // position.
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(to_bt(from));
    b.setOrigin(to_bt(to));
    SweepCallback cb(a.getOrigin(), b.getOrigin(), layer_mask, static_only);
    world.convexSweepTest(&sphere, a, b, cb);
    if (!cb.hasHit() || !cb.member) return false;
    fill_hit(hit, *cb.member, to_glm(cb.m_hitPointWorld), to_glm(cb.m_hitNormalWorld),
             cb.m_closestHitFraction, from, to);
    return true;
}

}  // namespace engine::phys
