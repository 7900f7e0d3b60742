// quick_overlap: spheres and boxes as Bullet's pair tests see them. A sphere is a point
// fattened by its radius; a box is its half extents less the margin, fattened by the margin.
// Two overlap when the distance between their cores is at most the sum of the fattenings.
#include "engine/physics/quick_overlap.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace engine::phys {

namespace {

// How close to touching is left to Bullet: its own answer carries rounding of its own there.
constexpr float kDoubt = 1e-3f;  // m

// Signed distance between the cores less the fattenings: negative when they overlap.
bool gap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
         const btTransform& tb, float& out) {
    const int ka = a.getShapeType(), kb = b.getShapeType();
    if (ka == SPHERE_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE) {
        const float r = static_cast<const btSphereShape&>(a).getRadius() +
                        static_cast<const btSphereShape&>(b).getRadius();
        out = (ta.getOrigin() - tb.getOrigin()).length() - r;
        return true;
    }
    if (ka == BOX_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE) return gap(b, tb, a, ta, out);
    if (ka != SPHERE_SHAPE_PROXYTYPE || kb != BOX_SHAPE_PROXYTYPE) return false;
    const auto& box = static_cast<const btBoxShape&>(b);
    const btVector3 core = box.getHalfExtentsWithoutMargin();
    const btVector3 p = tb.invXform(ta.getOrigin());
    btVector3 outside(std::max(std::abs(p.x()) - core.x(), 0.0f),
                      std::max(std::abs(p.y()) - core.y(), 0.0f),
                      std::max(std::abs(p.z()) - core.z(), 0.0f));
    const float r = static_cast<const btSphereShape&>(a).getRadius() + box.getMargin();
    out = outside.length() - r;
    return true;
}

}  // namespace

Overlap quick_overlap(const btCollisionObject& a, const btCollisionObject& b,
                      std::vector<int>& parts) {
    parts.clear();
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    if (!sa || !sb || sa->isCompound()) return Overlap::Unsure;
    if (!sb->isCompound()) {
        float d = 0.0f;
        if (!gap(*sa, a.getWorldTransform(), *sb, b.getWorldTransform(), d) || std::abs(d) <= kDoubt)
            return Overlap::Unsure;
        if (d > 0.0f) return Overlap::Apart;
        parts.push_back(-1);
        return Overlap::Touching;
    }
    // Several children touching at once come in the order of Bullet's tree of them: that is
    // left to Bullet too.
    const auto& compound = static_cast<const btCompoundShape&>(*sb);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        float d = 0.0f;
        const btTransform child = b.getWorldTransform() * compound.getChildTransform(i);
        if (!gap(*sa, a.getWorldTransform(), *compound.getChildShape(i), child, d) ||
            std::abs(d) <= kDoubt) {
            parts.clear();
            return Overlap::Unsure;
        }
        if (d > 0.0f) continue;
        if (!parts.empty()) {
            parts.clear();
            return Overlap::Unsure;
        }
        parts.push_back(i);
    }
    return parts.empty() ? Overlap::Apart : Overlap::Touching;
}

}  // namespace engine::phys
