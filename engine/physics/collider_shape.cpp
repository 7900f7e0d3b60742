// ColliderShape: collider settings to Bullet shapes. Scale is baked into the dimensions so that
// every Bullet object can sit in an unscaled rigid frame.
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine::phys {

namespace {

// Turns a collider's settings and its object's scale into a Bullet shape, an offset and a volume.
// build() switches on the collider kind, clamps primitive dimensions to a minimum and multiplies
// the scale in. Both capsule-like kinds share make_capsule() and capsule_volume(). A mesh becomes
// either a convex hull or a triangle tree, and may yield no shape at all.
constexpr float kMinExtent = 0.0005f;  // m: smaller half sizes make Bullet divide by zero
constexpr float kPi = 3.14159265f;

float largest(glm::vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// The two half spheres add up to one sphere, so a cylinder of 0 gives a sphere's volume. Radius
// 0.5 with cylinder 1 gives about 1.31.
float capsule_volume(float r, float cylinder) {
    return kPi * r * r * (cylinder + 4.0f / 3.0f * r);
}

// Bullet's capsule takes the cylinder's length between the two half-sphere centres.
std::unique_ptr<btCollisionShape> make_capsule(int axis, float r, float cylinder) {
    if (cylinder <= 0.0f) return std::make_unique<btSphereShape>(r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace

// Defaulted here, where the Bullet headers are included, because destroying the owned shape and
// triangle mesh needs their complete types.
ColliderShape::ColliderShape() = default;
ColliderShape::~ColliderShape() = default;
ColliderShape::ColliderShape(ColliderShape&&) noexcept = default;
ColliderShape& ColliderShape::operator=(ColliderShape&&) noexcept = default;

// The shape stays null for a mesh without vertices (hull) or without a valid triangle (tree), so
// callers must check for that.
ColliderShape ColliderShape::build(const Collider& collider, glm::vec3 scale, bool moving) {
    ColliderShape out;
    // The scale keeps its sign here, so mirroring moves the centre to the other side, while the
    // dimensions below use absolute values.
    out.offset_ = collider.center() * scale;
    switch (collider.kind()) {
        case ColliderKind::Box: {
            glm::vec3 half =
                glm::max(glm::abs(0.5f * static_cast<const BoxCollider&>(collider).size() * scale),
                         glm::vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(to_bt(half));
            // Bullet keeps the margin inside the box; thin boards need a thinner one.
            box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
            out.volume_ = 8.0f * half.x * half.y * half.z;
            out.shape_ = std::move(box);
            break;
        }
        case ColliderKind::Sphere: {
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, -3)
            // becomes 1.5.
            float r = std::max(
                kMinExtent, static_cast<const SphereCollider&>(collider).radius() * largest(scale));
            out.shape_ = std::make_unique<btSphereShape>(r);
            out.volume_ = 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case ColliderKind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(collider);
            int axis = cap.direction() == 0 || cap.direction() == 2 ? cap.direction() : 1;
            glm::vec3 s = glm::abs(scale);
            // The modulo picks the two axes across the long one: for Y (1) these are Z (2) and X
            // (0).
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float r = std::max(kMinExtent, cap.radius() * across);
            // Both end caps come off the total length. Height 2 and radius 0.5 along Y at scale
            // (1, 3, 2) give r = 1 and a cylinder of 6 - 2 = 4.
            float cylinder = std::max(0.0f, cap.height() * s[axis] - 2.0f * r);
            out.shape_ = make_capsule(axis, r, cylinder);
            out.volume_ = capsule_volume(r, cylinder);
            break;
        }
        case ColliderKind::Controller: {
            const auto& cc = static_cast<const CharacterController&>(collider);
            float r =
                std::max(kMinExtent, cc.radius() * std::max(std::abs(scale.x), std::abs(scale.z)));
            float cylinder = std::max(0.0f, cc.height() * std::abs(scale.y) - 2.0f * r);
            out.shape_ = make_capsule(1, r, cylinder);
            out.volume_ = capsule_volume(r, cylinder);
            break;
        }
        case ColliderKind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            const auto& v = mesh.vertices();
            const auto& t = mesh.triangles();
            const int n = int(v.size());
            auto corner = [&](std::size_t i) { return to_bt(v[std::size_t(t[i])] * scale); };
            // Bullet's triangle tree shape is for static objects only, so a moving mesh becomes a
            // hull even when not marked convex. The hull uses the vertices and ignores the
            // triangles.
            if (moving || mesh.convex()) {
                if (v.empty()) break;
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false skips the bounds update per point; recalcLocalAabb() then does it
                // once and must follow the loop.
                for (glm::vec3 p : v)
                    hull->addPoint(to_bt(p * scale), false);
                hull->recalcLocalAabb();
                hull->setMargin(0.01f);
                btVector3 lo, hi;
                hull->getAabb(btTransform::getIdentity(), lo, hi);
                btVector3 d = hi - lo;
                // This is the bounding box's volume, not the hull's, so it overstates most forms;
                // the floor keeps it above zero.
                out.volume_ = std::max(1e-9f, d.x() * d.y() * d.z());
                out.shape_ = std::move(hull);
                break;
            }
            auto tris = std::make_unique<btTriangleMesh>();
            // Incomplete trailing indices are dropped: 7 indices give two triangles. A triangle
            // with an index out of range is skipped whole, before corner() reads the vertices.
            for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
                bool valid = true;
                for (std::size_t k = i; k < i + 3; ++k)
                    valid = valid && t[k] >= 0 && t[k] < n;
                if (valid) tris->addTriangle(corner(i), corner(i + 1), corner(i + 2));
            }
            if (tris->getNumTriangles() == 0) break;
            // The shape refers to the triangle mesh without owning it, so mesh_ must live as long
            // as shape_. Moving the unique_ptr leaves the mesh's address unchanged.
            out.shape_ = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
            out.mesh_ = std::move(tris);
            out.volume_ = 1.0f;  // static only: never weighs a body
            break;
        }
    }
    return out;
}

}  // namespace engine::phys
