// NavGeometry: which colliders count as the level's fixed ground and walls, and their shapes
// as triangles placed the way the physics places them (an unscaled frame, the scale in the shape).
#include "engine/navigation/nav_geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kMinExtent = 0.0005f;

float largest(glm::vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

template <class T>
bool has_live(const Object& o) {
    for (T* c : o.get_components<T>())
        if (c->active_and_enabled()) return true;
    return false;
}

// Whether the collider stays where it is: no dynamic body carries it, and it is no part of
// something that walks (the pet's controller, an agent's own body).
bool stands_still(const Collider& c) {
    bool body_found = false;
    for (const Object* o = &c.object(); o; o = o->parent()) {
        if (has_live<CharacterController>(*o) || has_live<NavAgent>(*o)) return false;
        if (body_found) continue;
        for (Rigidbody* rb : o->get_components<Rigidbody>()) {
            if (!rb->active_and_enabled()) continue;
            if (!rb->is_kinematic()) return false;
            body_found = true;  // the nearest body decides; walkers above still count
            break;
        }
    }
    return true;
}

glm::mat4 rigid_frame(const Object& o) {
    return glm::translate(glm::mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation());
}

}  // namespace

NavGeometry NavGeometry::gather(const World& world) {
    NavGeometry g;
    for (Object* o : world.all_objects(true)) {
        for (Collider* c : o->get_components<Collider>()) {
            if (!c->active_and_enabled() || c->is_trigger() ||
                c->kind() == ColliderKind::Controller)
                continue;
            if (!stands_still(*c)) continue;
            g.add(*c);
        }
    }
    return g;
}

void NavGeometry::add(const Collider& collider) {
    const Object& o = collider.object();
    const glm::mat4 frame = rigid_frame(o);
    const glm::vec3 scale = o.lossy_scale();
    const glm::vec3 center = collider.center() * scale;
    const std::size_t before = triangles_.size();
    switch (collider.kind()) {
        case ColliderKind::Box: {
            const glm::vec3 size = static_cast<const BoxCollider&>(collider).size();
            add_box(frame, center, glm::max(glm::abs(0.5f * size * scale), glm::vec3(kMinExtent)));
            break;
        }
        case ColliderKind::Sphere: {
            const float r = static_cast<const SphereCollider&>(collider).radius() * largest(scale);
            add_round(frame, center, 1, std::max(kMinExtent, r), 0.0f);
            break;
        }
        case ColliderKind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(collider);
            const int axis = cap.direction() == 0 || cap.direction() == 2 ? cap.direction() : 1;
            const glm::vec3 s = glm::abs(scale);
            const float r =
                std::max(kMinExtent, cap.radius() * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]));
            add_round(frame, center, axis, r, std::max(0.0f, cap.height() * s[axis] - 2.0f * r));
            break;
        }
        case ColliderKind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            const auto& v = mesh.vertices();
            const auto& t = mesh.triangles();
            const auto n = int(v.size());
            auto corner = [&](int i) {
                return glm::vec3(frame * glm::vec4(v[std::size_t(i)] * scale, 1));
            };
            for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
                if (std::any_of(t.begin() + long(i), t.begin() + long(i) + 3,
                                [n](int k) { return k < 0 || k >= n; }))
                    continue;  // the physics leaves such a triangle out too
                add_triangle(corner(t[i]), corner(t[i + 1]), corner(t[i + 2]));
            }
            break;
        }
        case ColliderKind::Controller:
            break;
    }
    if (triangles_.size() > before) ++colliders_;
}

int NavGeometry::vertex(glm::vec3 p) {
    if (vertices_.empty()) {
        lo_ = hi_ = p;
    } else {
        lo_ = glm::min(lo_, p);
        hi_ = glm::max(hi_, p);
    }
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
    return int(vertices_.size() / 3 - 1);
}

void NavGeometry::add_triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // Recast takes a triangle's up side from its winding (counter-clockwise seen from above
    // is walkable): colliders do not care which way they wind, so face each one upwards.
    if (glm::cross(b - a, c - a).y < 0.0f) std::swap(b, c);
    const int ia = vertex(a), ib = vertex(b), ic = vertex(c);
    triangles_.insert(triangles_.end(), {ia, ib, ic});
}

void NavGeometry::add_box(const glm::mat4& frame, glm::vec3 center, glm::vec3 half) {
    glm::vec3 p[8];
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
        p[i] = glm::vec3(frame * glm::vec4(center + sign * half, 1.0f));
    }
    // Two triangles per face: -x, +x, -y, +y, -z, +z.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        add_triangle(p[f[0]], p[f[1]], p[f[2]]);
        add_triangle(p[f[0]], p[f[2]], p[f[3]]);
    }
}

void NavGeometry::add_round(const glm::mat4& frame, glm::vec3 center, int axis, float radius,
                            float cylinder) {
    // Rings from one pole to the other (a hemisphere each end, the cylinder between), in a
    // frame whose local y is the long axis.
    constexpr int kAround = 10, kHalfRings = 3;
    glm::vec3 u(0), w(0), along(0);
    along[axis] = 1.0f;
    u[(axis + 1) % 3] = 1.0f;
    w[(axis + 2) % 3] = 1.0f;
    auto at = [&](float a, float h, float r) {
        const glm::vec3 local = center + along * h + (u * std::cos(a) + w * std::sin(a)) * r;
        return glm::vec3(frame * glm::vec4(local, 1.0f));
    };
    std::vector<std::pair<float, float>> rings;  // (height along the axis, ring radius)
    for (int i = 0; i <= kHalfRings; ++i) {
        const float t = -kPi / 2 + kPi / 2 * float(i) / kHalfRings;
        rings.emplace_back(-cylinder / 2 + radius * std::sin(t), radius * std::cos(t));
    }
    for (int i = 0; i <= kHalfRings; ++i) {
        const float t = kPi / 2 * float(i) / kHalfRings;
        rings.emplace_back(cylinder / 2 + radius * std::sin(t), radius * std::cos(t));
    }
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int k = 0; k < kAround; ++k) {
            const float a0 = 2 * kPi * float(k) / kAround, a1 = 2 * kPi * float(k + 1) / kAround;
            const auto [h0, r0] = rings[r];
            const auto [h1, r1] = rings[r + 1];
            if (r0 > 0) add_triangle(at(a0, h0, r0), at(a1, h0, r0), at(a1, h1, r1));
            if (r1 > 0) add_triangle(at(a0, h0, r0), at(a1, h1, r1), at(a0, h1, r1));
        }
    }
}

}  // namespace engine
