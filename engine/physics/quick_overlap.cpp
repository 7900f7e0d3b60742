// quick_overlap: spheres, capsules and boxes as Bullet's pair tests see them. A sphere is a
// point fattened by its radius, a capsule a segment fattened by its radius, a box its half
// extents less the margin fattened by the margin. Two shapes overlap when their cores are no
// further apart than their fattenings together. The one exception: a box against a box inside
// a body's compound meets it as the plain box it is (Bullet's box-box test has no margins).
#include "engine/physics/quick_overlap.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace engine::phys {

namespace {

// How close to touching is left to Bullet: its own answer carries rounding of its own there.
constexpr float kDoubt = 1e-3f;  // m

// Bounds of the signed distance between two shapes (negative: they overlap by that much).
struct Gap {
    float lo, hi;
};

Overlap verdict(Gap g) {
    if (g.hi < -kDoubt) return Overlap::Touching;
    if (g.lo > kDoubt) return Overlap::Apart;
    return Overlap::Unsure;
}

// A shape's core point or segment (a == b for a point) and its fattening, in world space.
bool core_of(const btCollisionShape& s, const btTransform& t, btVector3& a, btVector3& b,
             float& pad) {
    if (s.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        a = b = t.getOrigin();
        pad = static_cast<const btSphereShape&>(s).getRadius();
        return true;
    }
    if (s.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const auto& cap = static_cast<const btCapsuleShape&>(s);
    btVector3 half(0, 0, 0);
    half[cap.getUpAxis()] = cap.getHalfHeight();
    a = t * half;
    b = t * -half;
    pad = cap.getRadius();
    return true;
}

float point_segment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 d = b - a;
    const float len2 = d.length2();
    const float s = len2 > 0.0f ? std::clamp((p - a).dot(d) / len2, 0.0f, 1.0f) : 0.0f;
    return (a + d * s - p).length();
}

// The segment a→b (box-local) against a box of half extents `core`: its least distance lies
// in the bracket a golden-section search leaves (the distance along a line is convex).
Gap segment_box(const btVector3& a, const btVector3& b, const btVector3& core) {
    const btVector3 d = b - a;
    auto far = [&](float s) {
        const btVector3 q = a + d * s;
        return btVector3(std::max(std::abs(q.x()) - core.x(), 0.0f),
                         std::max(std::abs(q.y()) - core.y(), 0.0f),
                         std::max(std::abs(q.z()) - core.z(), 0.0f))
            .length();
    };
    if (d.length2() == 0.0f) {
        const float f = far(0.0f);
        return {f, f};
    }
    constexpr float kGolden = 0.618034f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - kGolden, x2 = lo + kGolden;
    float f1 = far(x1), f2 = far(x2);
    for (int i = 0; i < 24; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = far(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = far(x2);
        }
    }
    const float best = std::min({f1, f2, far(0.0f), far(1.0f)});
    return {best - d.length() * (hi - lo), best};
}

// Two boxes by the separating axes of their cores, or of the plain boxes when `plain` (the
// faces' normals and the edges' cross products). The largest separation along them is never
// more than the distance; when none separates, they overlap by the least overlap along them.
Gap box_box(const btBoxShape& a, const btTransform& ta, const btBoxShape& b,
            const btTransform& tb, bool plain) {
    const btVector3 ha = plain ? a.getHalfExtentsWithMargin() : a.getHalfExtentsWithoutMargin();
    const btVector3 hb = plain ? b.getHalfExtentsWithMargin() : b.getHalfExtentsWithoutMargin();
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    const btVector3 between = tb.getOrigin() - ta.getOrigin();
    btVector3 ax[3], bx[3];
    for (int i = 0; i < 3; ++i) {
        ax[i] = ra.getColumn(i);
        bx[i] = rb.getColumn(i);
    }
    float worst = -1e30f;
    auto axis = [&](const btVector3& n) {
        const float len = n.length();
        if (len < 1e-5f) return;  // parallel edges: the faces' axes cover them
        const btVector3 u = n / len;
        const float reach = ha.x() * std::abs(ax[0].dot(u)) + ha.y() * std::abs(ax[1].dot(u)) +
                            ha.z() * std::abs(ax[2].dot(u)) + hb.x() * std::abs(bx[0].dot(u)) +
                            hb.y() * std::abs(bx[1].dot(u)) + hb.z() * std::abs(bx[2].dot(u));
        worst = std::max(worst, std::abs(between.dot(u)) - reach);
    };
    for (int i = 0; i < 3; ++i) {
        axis(ax[i]);
        axis(bx[i]);
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            axis(ax[i].cross(bx[j]));
    const float pad = plain ? 0.0f : a.getMargin() + b.getMargin();
    return {worst - pad, worst < 0.0f ? worst - pad : 1e30f};
}

// `child`: `b` is a part of a compound.
bool gap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
         const btTransform& tb, bool child, Gap& out) {
    const bool a_box = a.getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool b_box = b.getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (a_box && b_box) {
        out = box_box(static_cast<const btBoxShape&>(a), ta, static_cast<const btBoxShape&>(b),
                      tb, child);
        return true;
    }
    if (a_box) return gap(b, tb, a, ta, child, out);
    btVector3 a0, a1;
    float pad_a = 0.0f;
    if (!core_of(a, ta, a0, a1, pad_a)) return false;
    if (b_box) {
        const auto& box = static_cast<const btBoxShape&>(b);
        const Gap g =
            segment_box(tb.invXform(a0), tb.invXform(a1), box.getHalfExtentsWithoutMargin());
        const float pad = pad_a + box.getMargin();
        out = {g.lo - pad, g.hi - pad};
        return true;
    }
    btVector3 b0, b1;
    float pad_b = 0.0f;
    if (!core_of(b, tb, b0, b1, pad_b)) return false;
    // A point against a point or a segment; two segments are left to Bullet.
    if (a0 != a1 && b0 != b1) return false;
    const float d = a0 == a1 ? point_segment(a0, b0, b1) : point_segment(b0, a0, a1);
    out = {d - pad_a - pad_b, d - pad_a - pad_b};
    return true;
}

}  // namespace

Overlap quick_overlap(const btCollisionObject& a, const btCollisionObject& b,
                      std::vector<int>& parts) {
    parts.clear();
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    if (!sa || !sb || sa->isCompound()) return Overlap::Unsure;
    Gap g{};
    if (!sb->isCompound()) {
        if (!gap(*sa, a.getWorldTransform(), *sb, b.getWorldTransform(), false, g))
            return Overlap::Unsure;
        const Overlap v = verdict(g);
        if (v == Overlap::Touching) parts.push_back(-1);
        return v;
    }
    // Several children touching at once come in the order of Bullet's tree of them: that is
    // left to Bullet too.
    const auto& compound = static_cast<const btCompoundShape&>(*sb);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btTransform child = b.getWorldTransform() * compound.getChildTransform(i);
        if (!gap(*sa, a.getWorldTransform(), *compound.getChildShape(i), child, true, g)) {
            parts.clear();
            return Overlap::Unsure;
        }
        const Overlap v = verdict(g);
        if (v == Overlap::Apart) continue;
        if (v == Overlap::Unsure || !parts.empty()) {
            parts.clear();
            return Overlap::Unsure;
        }
        parts.push_back(i);
    }
    return parts.empty() ? Overlap::Apart : Overlap::Touching;
}

}  // namespace engine::phys
