// ControllerSweep: the controller's own sweep-and-slide. Bullet's kinematic controller lies
// down with Y up, sinks into floors and creeps up steep ramps, hence this one.
//
// Index: casts · sliding · walking with step-up · falling and ground following · the move
#include "engine/physics/controller_sweep.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_scene.h"
#include "engine/physics/character_controller.h"

namespace engine::phys {

namespace {

constexpr float kTiny = 1e-5f;  // m: motion too small to sweep
constexpr int kMaxSlides = 4;   // planes one pass may slide along
constexpr int kMaxPushes = 4;   // rounds of pushing out of overlaps
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const Body& self;
    btVector3 dir;
    btVector3 normal{0, 1, 0}, point{0, 0, 0};
    const btCollisionObject* object = nullptr;
    int index = -1;

    SweepCallback(const Body& s, btVector3 d) : self(s), dir(d) {
        m_collisionFilterGroup = kGroupController;
        m_collisionFilterMask = kGroupSolid;
    }
    // Only our side of the filter: static colliders do not list controllers in their mask.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks_controller(self, proxy, m_collisionFilterMask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool world_normal) override {
        btVector3 n = world_normal ? r.m_hitNormalLocal
                                   : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                         r.m_hitNormalLocal;
        // A surface we move away from or along does not stop us (we may start touching it).
        if (n.dot(dir) > -1e-4f || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = n;
        point = r.m_hitPointLocal;  // Bullet keeps the world point here
        object = r.m_hitCollisionObject;
        index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

struct PushCallback : btCollisionWorld::ContactResultCallback {
    const Body& self;
    float deepest = 0.0f;
    btVector3 normal{0, 1, 0};
    Body* body = nullptr;
    int index = -1;
    btVector3 point{0, 0, 0};

    explicit PushCallback(const Body& s) : self(s) {
        m_collisionFilterGroup = kGroupController;
        m_collisionFilterMask = kGroupSolid;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks_controller(self, proxy, m_collisionFilterMask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        if (cp.getDistance() >= deepest) return 0;
        const bool self_first = w0->getCollisionObject() == self.co.get();
        deepest = cp.getDistance();
        // The normal lies on w1's object and points towards w0's.
        normal = self_first ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        body = body_of((self_first ? w1 : w0)->getCollisionObject());
        index = self_first ? index1 : index0;
        point = self_first ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
        return 0;
    }
};

struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    const Body& self;

    GroundRay(const Body& s, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Body* b = body_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return (proxy->m_collisionFilterGroup & kGroupSolid) && b && b != &self &&
               b->kind != BodyKind::Trigger;
    }
};

}  // namespace

ControllerSweep::ControllerSweep(btCollisionWorld& world, const Body& self,
                                 const btConvexShape& shape, const SweepSettings& settings)
    : world_(world), self_(self), shape_(shape), s_(settings) {}

// ============================================================================================
// Casts
// ============================================================================================

ControllerSweep::Hit ControllerSweep::cast(glm::vec3 from, glm::vec3 motion) const {
    Hit h;
    const float len = glm::length(motion);
    if (len < kTiny) return h;
    SweepCallback cb(self_, to_bt(motion / len));
    btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
    a.setOrigin(to_bt(from));
    b.setOrigin(to_bt(from + motion));
    world_.convexSweepTest(&shape_, a, b, cb, 0.0f);
    if (!cb.object) return h;
    h.hit = true;
    h.distance = cb.m_closestHitFraction * len;
    h.point = to_glm(cb.point);
    h.normal = glm::normalize(to_glm(cb.normal));
    h.body = body_of(cb.object);
    h.index = cb.index;
    h.hit = h.body != nullptr;
    return h;
}

float ControllerSweep::stop_before(const Hit& h, glm::vec3 dir) const {
    float facing = std::max(-glm::dot(dir, h.normal), 0.1f);
    return std::max(0.0f, h.distance - s_.skin / facing);
}

glm::vec3 ControllerSweep::surface_normal(const Hit& h, glm::vec3 centre) const {
    // Just past the contact, away from the capsule's axis: on an edge that is the top face.
    glm::vec3 out(h.point.x - centre.x, 0.0f, h.point.z - centre.z);
    const float len = glm::length(out);
    glm::vec3 at = h.point + (len > 1e-4f ? out / len * 0.01f : glm::vec3(0.0f));
    btVector3 from = to_bt(at + kUp * 0.05f), to = to_bt(at - kUp * 0.05f);
    GroundRay ray(self_, from, to);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit() || body_of(ray.m_collisionObject) != h.body) return h.normal;
    return glm::normalize(to_glm(ray.m_hitNormalWorld));
}

bool ControllerSweep::ground(const Hit& h, glm::vec3 centre) const {
    return walkable(h.normal) || walkable(surface_normal(h, centre));
}

void ControllerSweep::touch(const Hit& h, glm::vec3 centre, glm::vec3 motion,
                            SweepResult& out) const {
    if (h.point.y < centre.y - s_.half_cylinder)
        out.flags |= CollisionFlags::Below;
    else if (h.point.y > centre.y + s_.half_cylinder)
        out.flags |= CollisionFlags::Above;
    else
        out.flags |= CollisionFlags::Sides;
    for (const SweepTouch& t : out.touches)
        if (t.body == h.body) return;
    out.touches.push_back({h.body, h.index, h.point, h.normal, motion});
}

// Something moved into the capsule (a teleport, a platform, a collider switched on): push out
// along the deepest contact before sweeping, or every sweep would start stuck.
glm::vec3 ControllerSweep::depenetrate(glm::vec3 centre, SweepResult& out) const {
    btCollisionObject& co = *self_.co;
    const btTransform saved = co.getWorldTransform();
    for (int round = 0; round < kMaxPushes; ++round) {
        btTransform t = btTransform::getIdentity();
        t.setOrigin(to_bt(centre));
        co.setWorldTransform(t);
        PushCallback push(self_);
        world_.contactTest(&co, push);
        if (!push.body || push.deepest > -1e-4f) break;
        glm::vec3 n = glm::normalize(to_glm(push.normal));
        centre += n * (-push.deepest + 0.5f * s_.skin);
        Hit h;
        h.hit = true;
        h.point = to_glm(push.point);
        h.normal = n;
        h.body = push.body;
        h.index = push.index;
        touch(h, centre, glm::vec3(0.0f), out);
    }
    co.setWorldTransform(saved);
    return centre;
}

// ============================================================================================
// Sliding
// ============================================================================================

glm::vec3 ControllerSweep::slide(glm::vec3 centre, glm::vec3 motion, Pass pass, SweepResult& out,
                                 bool& blocked) const {
    const glm::vec3 first = motion;
    glm::vec3 planes[kMaxSlides];
    int used = 0;
    for (int i = 0; i < kMaxSlides; ++i) {
        const float len = glm::length(motion);
        if (len < kTiny) break;
        const glm::vec3 dir = motion / len;
        Hit h = cast(centre, motion);
        if (!h.hit) {
            centre += motion;
            break;
        }
        const float travel = stop_before(h, dir);
        centre += dir * travel;
        touch(h, centre, first, out);
        glm::vec3 n = h.normal;
        if (pass == Pass::Side && !walkable(n)) {
            // A wall, however it leans: slide along it sideways, never up it.
            blocked = true;
            n.y = 0.0f;
            if (glm::length(n) < 1e-3f) break;
            n = glm::normalize(n);
        }
        glm::vec3 rest = motion - dir * travel;
        rest -= n * glm::dot(rest, n);
        for (int k = 0; k < used; ++k) {
            if (glm::dot(rest, planes[k]) >= -1e-6f) continue;
            // Between two planes: follow their crease, or stop in a corner.
            glm::vec3 crease = glm::cross(planes[k], n);
            float cl = glm::length(crease);
            rest = cl < 1e-4f ? glm::vec3(0.0f) : crease / cl * glm::dot(rest, crease / cl);
            break;
        }
        planes[used++] = n;
        if (glm::dot(rest, first) <= 0.0f) break;  // never turn back
        motion = rest;
    }
    return centre;
}

// ============================================================================================
// Walking with step-up
// ============================================================================================

glm::vec3 ControllerSweep::walk(glm::vec3 centre, glm::vec3 motion, SweepResult& out) const {
    SweepResult flat;
    bool blocked = false;
    glm::vec3 plain = slide(centre, motion, Pass::Side, flat, blocked);
    const glm::vec3 ahead = glm::normalize(motion);
    if (blocked && s_.was_grounded && s_.step_offset > s_.skin) {
        // An edge in the way: lift by the step offset, walk, and settle back down. Kept only
        // when it lands on walkable ground further on (so a steep ramp cannot be climbed in
        // small steps).
        SweepResult stepped;
        Hit above = cast(centre, kUp * s_.step_offset);
        float lift = above.hit ? stop_before(above, kUp) : s_.step_offset;
        if (lift > s_.skin) {
            bool again = false;
            glm::vec3 q = slide(centre + kUp * lift, motion, Pass::Side, stepped, again);
            Hit below = cast(q, -kUp * (lift + 2.0f * s_.skin));
            if (below.hit && ground(below, q)) {
                q.y -= stop_before(below, -kUp);
                touch(below, q, -kUp * lift, stepped);
                if (glm::dot(q - centre, ahead) > glm::dot(plain - centre, ahead) + 1e-4f) {
                    out.flags |= stepped.flags;
                    out.touches.insert(out.touches.end(), stepped.touches.begin(),
                                       stepped.touches.end());
                    return q;
                }
            }
        }
    }
    out.flags |= flat.flags;
    out.touches.insert(out.touches.end(), flat.touches.begin(), flat.touches.end());
    return plain;
}

// ============================================================================================
// Falling and ground following
// ============================================================================================

glm::vec3 ControllerSweep::fall(glm::vec3 centre, float drop, bool snap, SweepResult& out) const {
    // Looking further than the drop finds ground to follow over crests and down stairs, and
    // the skin's worth more tells standing from hovering.
    const float reach = drop + (snap ? s_.step_offset : 0.0f) + 2.0f * s_.skin;
    Hit h = cast(centre, -kUp * reach);
    if (!h.hit) return centre - kUp * drop;
    // Resting on an edge of walkable ground is standing, whatever the contact's normal says.
    if (ground(h, centre)) {
        centre.y -= std::min(stop_before(h, -kUp), drop + (snap ? s_.step_offset : 0.0f));
        touch(h, centre, -kUp * drop, out);
        out.grounded = true;
        return centre;
    }
    // Too steep to stand on: slide down it by the drop, and only that.
    if (h.distance > drop + s_.skin) return centre - kUp * drop;
    bool blocked = false;
    return slide(centre, -kUp * drop, Pass::Down, out, blocked);
}

// ============================================================================================
// The move
// ============================================================================================

SweepResult ControllerSweep::move(glm::vec3 centre, glm::vec3 d) {
    SweepResult out;
    centre = depenetrate(centre, out);
    bool blocked = false;
    if (d.y > 0.0f) centre = slide(centre, kUp * d.y, Pass::Up, out, blocked);
    glm::vec3 across(d.x, 0.0f, d.z);
    if (glm::length(across) > kTiny) centre = walk(centre, across, out);
    if (d.y <= 0.0f) centre = fall(centre, -d.y, s_.was_grounded, out);
    out.centre = centre;
    return out;
}

}  // namespace engine::phys
