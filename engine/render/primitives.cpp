// Primitive generation. Round shapes are lathed: a profile in (radius, height) is swept about
// Y; each ring repeats its first vertex at u = 1 so textures wrap without a smeared seam.
#include "engine/render/primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

constexpr std::array<std::string_view, kPrimitiveCount> kNames = {
    "box", "sphere", "cylinder", "capsule", "cone", "plane", "torus"};

// Segments around Y per level of detail; rings of a sphere, of each half of a capsule, of the
// torus tube.
constexpr int kAround[kLodCount] = {16, 10, 6};
constexpr int kSphereRings[kLodCount] = {10, 6, 4};
constexpr int kCapRings[kLodCount] = {4, 3, 2};
constexpr int kTorusAround[kLodCount] = {20, 14, 10};
constexpr int kTorusTube[kLodCount] = {10, 7, 5};

struct ProfilePoint {
    float r, y;    // distance from the axis and height
    float nr, ny;  // the normal in the same plane
    float v;       // texture v, 1 at the top
};

uint32_t add_vertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({p, glm::normalize(n), uv});
    return uint32_t(m.vertices.size() - 1);
}

// Sweeps the profile (listed top to bottom on the outside) once about Y.
void lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int around) {
    const uint32_t first = uint32_t(m.vertices.size());
    const uint32_t stride = uint32_t(around + 1);
    for (const ProfilePoint& pp : profile) {
        for (int j = 0; j <= around; ++j) {
            // A point on the axis gets the normal and u of its segment's middle, so the tip of a
            // cone shades like the faces that meet there.
            const float a = pp.r == 0.0f ? (float(j) + 0.5f) : float(j == around ? 0 : j);
            const float theta = 2.0f * kPi * a / float(around);
            const float s = std::sin(theta), c = std::cos(theta);
            // (the seam's extra point on the axis is never used by a triangle; it only keeps
            // the rings the same length)
            const float u = pp.r == 0.0f ? std::min(1.0f, (float(j) + 0.5f) / float(around))
                                         : float(j) / float(around);
            const glm::vec3 pos =
                pp.r == 0.0f ? glm::vec3(0, pp.y, 0) : glm::vec3(pp.r * s, pp.y, pp.r * c);
            add_vertex(m, pos, {pp.nr * s, pp.ny, pp.nr * c}, {u, pp.v});
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const uint32_t a = first + uint32_t(i) * stride, b = a + stride;
        for (uint32_t j = 0; j < uint32_t(around); ++j) {
            if (profile[i + 1].r != 0.0f)
                m.indices.insert(m.indices.end(), {a + j, b + j, b + j + 1});
            if (profile[i].r != 0.0f)
                m.indices.insert(m.indices.end(), {a + j, b + j + 1, a + j + 1});
        }
    }
}

// A flat disc at height y facing up (+Y) or down.
void disc(Mesh& m, float y, float radius, int around, bool up) {
    const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    const uint32_t centre = add_vertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int j = 0; j < around; ++j) {
        const float theta = 2.0f * kPi * float(j) / float(around);
        const float s = std::sin(theta), c = std::cos(theta);
        add_vertex(m, {radius * s, y, radius * c}, n, {0.5f + 0.5f * s, 0.5f + 0.5f * c});
    }
    for (uint32_t j = 0; j < uint32_t(around); ++j) {
        const uint32_t p = centre + 1 + j, q = centre + 1 + (j + 1) % uint32_t(around);
        if (up)
            m.indices.insert(m.indices.end(), {centre, p, q});
        else
            m.indices.insert(m.indices.end(), {centre, q, p});
    }
}

// One square face: centre c, half-axes u and v with u × v pointing out.
void quad(Mesh& m, glm::vec3 c, glm::vec3 u, glm::vec3 v) {
    const glm::vec3 n = glm::cross(u, v);
    const uint32_t i = add_vertex(m, c - u - v, n, {0, 0});
    add_vertex(m, c + u - v, n, {1, 0});
    add_vertex(m, c + u + v, n, {1, 1});
    add_vertex(m, c - u + v, n, {0, 1});
    m.indices.insert(m.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

Mesh make_box() {
    Mesh m;
    const float h = 0.5f;
    quad(m, {h, 0, 0}, {0, 0, -h}, {0, h, 0});   // +X
    quad(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0});   // -X
    quad(m, {0, h, 0}, {h, 0, 0}, {0, 0, -h});   // +Y
    quad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h});   // -Y
    quad(m, {0, 0, h}, {h, 0, 0}, {0, h, 0});    // +Z
    quad(m, {0, 0, -h}, {-h, 0, 0}, {0, h, 0});  // -Z
    return m;
}

Mesh make_sphere(int lod) {
    std::vector<ProfilePoint> prof;
    const int rings = kSphereRings[lod];
    for (int i = 0; i <= rings; ++i) {
        const float phi = kPi * 0.5f - kPi * float(i) / float(rings);
        const float c = i == 0 || i == rings ? 0.0f : std::cos(phi);
        prof.push_back(
            {0.5f * c, 0.5f * std::sin(phi), c, std::sin(phi), 1.0f - float(i) / float(rings)});
    }
    Mesh m;
    lathe(m, prof, kAround[lod]);
    return m;
}

Mesh make_capsule(int lod) {
    const float radius = 0.25f, half = 0.25f;  // half the straight middle
    const int rings = kCapRings[lod];
    const float length = kPi * radius + 2.0f * half;  // along the profile, for v
    std::vector<ProfilePoint> prof;
    auto arc = [&](int i, float centre, float start) {
        const float phi = start - kPi * 0.5f * float(i) / float(rings);
        const bool pole = std::abs(std::abs(phi) - kPi * 0.5f) < 1e-6f;
        const float c = pole ? 0.0f : std::cos(phi), s = std::sin(phi);
        const float travelled = centre > 0 ? radius * (kPi * 0.5f - phi)
                                           : radius * kPi * 0.5f + 2.0f * half + radius * -phi;
        prof.push_back({radius * c, centre + radius * s, c, s, 1.0f - travelled / length});
    };
    for (int i = 0; i <= rings; ++i)
        arc(i, half, kPi * 0.5f);
    for (int i = 0; i <= rings; ++i)
        arc(i, -half, 0.0f);
    Mesh m;
    lathe(m, prof, kAround[lod]);
    return m;
}

Mesh make_cylinder(int lod) {
    Mesh m;
    lathe(m, {{0.5f, 0.5f, 1, 0, 1}, {0.5f, -0.5f, 1, 0, 0}}, kAround[lod]);
    disc(m, 0.5f, 0.5f, kAround[lod], true);
    disc(m, -0.5f, 0.5f, kAround[lod], false);
    return m;
}

Mesh make_cone(int lod) {
    // The side rises 1 m over 0.5 m of radius: its normal leans out by (1, 0.5).
    const float nr = 2.0f / std::sqrt(5.0f), ny = 1.0f / std::sqrt(5.0f);
    Mesh m;
    lathe(m, {{0.0f, 0.5f, nr, ny, 1}, {0.5f, -0.5f, nr, ny, 0}}, kAround[lod]);
    disc(m, -0.5f, 0.5f, kAround[lod], false);
    return m;
}

Mesh make_plane() {
    Mesh m;
    quad(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, -0.5f});
    return m;
}

Mesh make_torus(int lod) {
    const float ring = 0.375f, tube = 0.125f;
    const int steps = kTorusTube[lod];
    std::vector<ProfilePoint> prof;
    // Clockwise round the tube's section, starting on top: the outside comes first.
    for (int i = 0; i <= steps; ++i) {
        const float phi = kPi * 0.5f - 2.0f * kPi * float(i % steps) / float(steps);
        const float c = std::cos(phi), s = std::sin(phi);
        prof.push_back({ring + tube * c, tube * s, c, s, 1.0f - float(i) / float(steps)});
    }
    Mesh m;
    lathe(m, prof, kTorusAround[lod]);
    return m;
}

}  // namespace

std::optional<Primitive> primitive_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return Primitive(i);
    return std::nullopt;
}

std::string_view primitive_name(Primitive p) {
    return kNames[std::size_t(p)];
}

Mesh make_primitive(Primitive p, int lod) {
    lod = lod < 0 ? 0 : lod >= kLodCount ? kLodCount - 1 : lod;
    switch (p) {
        case Primitive::Box:
            return make_box();
        case Primitive::Sphere:
            return make_sphere(lod);
        case Primitive::Cylinder:
            return make_cylinder(lod);
        case Primitive::Capsule:
            return make_capsule(lod);
        case Primitive::Cone:
            return make_cone(lod);
        case Primitive::Plane:
            return make_plane();
        case Primitive::Torus:
            return make_torus(lod);
    }
    return {};
}

const Mesh& primitive_mesh(Primitive p, int lod) {
    static std::array<std::array<std::unique_ptr<Mesh>, kLodCount>, kPrimitiveCount> cache;
    lod = lod < 0 ? 0 : lod >= kLodCount ? kLodCount - 1 : lod;
    auto& slot = cache[std::size_t(p)][std::size_t(lod)];
    if (!slot) slot = std::make_unique<Mesh>(make_primitive(p, lod));
    return *slot;
}

float primitive_radius(Primitive p) {
    switch (p) {
        case Primitive::Box:
            return 0.8660254f;  // half the cube's diagonal
        case Primitive::Cylinder:
            return 0.7071068f;
        case Primitive::Cone:
            return 0.7071068f;
        case Primitive::Plane:
            return 0.7071068f;
        default:
            return 0.5f;
    }
}

}  // namespace engine
