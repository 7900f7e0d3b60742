// Primitive meshes: every shape at every level of detail is well formed (unit normals that
// agree with the winding, UVs in range, inside the unit cube), the closed ones are watertight
// and enclose about the right volume, and detail drops from level to level.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/render/primitives.h"

namespace {
using engine::Mesh;
using engine::Primitive;

struct Shape {
    Primitive prim;
    bool closed;
    float volume;  // analytic, m³ (0: open)
};

constexpr float kPi = 3.14159265f;
const Shape kShapes[] = {
    {Primitive::Box, true, 1.0f},
    {Primitive::Sphere, true, kPi / 6.0f},
    {Primitive::Cylinder, true, kPi / 4.0f},
    {Primitive::Capsule, true, kPi * 0.0625f * 0.5f + 4.0f / 3.0f * kPi * 0.015625f},
    {Primitive::Cone, true, kPi / 12.0f},
    {Primitive::Plane, false, 0.0f},
    {Primitive::Torus, true, 2.0f * kPi* kPi * 0.375f * 0.125f * 0.125f},
};

glm::vec3 corner(const Mesh& m, std::size_t tri, int k) {
    return m.vertices[m.indices[tri * 3 + std::size_t(k)]].position;
}

// Positions rounded to 0.1 mm: seam vertices (same place, other UV) count as one.
using Key = std::tuple<long, long, long>;
Key weld(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST(RenderPrimitives, EveryShapeAndLevelIsWellFormed) {
    for (const Shape& s : kShapes) {
        for (int lod = 0; lod < engine::kLodCount; ++lod) {
            SCOPED_TRACE(std::string(engine::primitive_name(s.prim)) + " lod " +
                         std::to_string(lod));
            const Mesh m = engine::make_primitive(s.prim, lod);
            ASSERT_FALSE(m.vertices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            for (uint32_t i : m.indices)
                ASSERT_LT(i, m.vertices.size());
            const float reach = engine::primitive_radius(s.prim);
            for (const engine::Vertex& v : m.vertices) {
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
                EXPECT_GE(v.uv.x, 0.0f);
                EXPECT_LE(v.uv.x, 1.0f);
                EXPECT_GE(v.uv.y, 0.0f);
                EXPECT_LE(v.uv.y, 1.0f);
                EXPECT_LE(glm::length(v.position), reach + 1e-4f);
                for (int a = 0; a < 3; ++a)
                    EXPECT_LE(std::abs(v.position[a]), 0.5f + 1e-5f);
            }
            // The winding says which side is out; the vertex normals must say the same.
            for (std::size_t t = 0; t < m.triangle_count(); ++t) {
                const glm::vec3 a = corner(m, t, 0), b = corner(m, t, 1), c = corner(m, t, 2);
                const glm::vec3 face = glm::cross(b - a, c - a);
                ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << t;
                for (int k = 0; k < 3; ++k)
                    EXPECT_GT(glm::dot(face, m.vertices[m.indices[t * 3 + std::size_t(k)]].normal),
                              0.0f)
                        << "triangle " << t;
            }
        }
    }
}

TEST(RenderPrimitives, ClosedShapesAreWatertightAndHoldTheirVolume) {
    for (const Shape& s : kShapes) {
        if (!s.closed) continue;
        for (int lod = 0; lod < engine::kLodCount; ++lod) {
            SCOPED_TRACE(std::string(engine::primitive_name(s.prim)) + " lod " +
                         std::to_string(lod));
            const Mesh m = engine::make_primitive(s.prim, lod);
            // Every edge is walked once each way: no holes, no flipped triangles.
            std::map<std::pair<Key, Key>, int> edges;
            float volume = 0.0f;
            for (std::size_t t = 0; t < m.triangle_count(); ++t) {
                const glm::vec3 p[3] = {corner(m, t, 0), corner(m, t, 1), corner(m, t, 2)};
                for (int k = 0; k < 3; ++k)
                    ++edges[{weld(p[k]), weld(p[(k + 1) % 3])}];
                volume += glm::dot(p[0], glm::cross(p[1], p[2])) / 6.0f;
            }
            for (const auto& [edge, n] : edges) {
                EXPECT_EQ(n, 1);
                EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
            }
            // Inscribed facets hold a little less than the smooth shape, never more.
            EXPECT_LE(volume, s.volume * 1.001f);
            EXPECT_GE(volume, s.volume * (lod == 2 ? 0.6f : 0.8f));
        }
    }
}

TEST(RenderPrimitives, DetailDropsWithEachLevelAndThePlaneFacesUp) {
    for (Primitive p : {Primitive::Sphere, Primitive::Cylinder, Primitive::Capsule, Primitive::Cone,
                        Primitive::Torus}) {
        SCOPED_TRACE(std::string(engine::primitive_name(p)));
        EXPECT_GT(engine::make_primitive(p, 0).triangle_count(),
                  engine::make_primitive(p, 1).triangle_count());
        EXPECT_GT(engine::make_primitive(p, 1).triangle_count(),
                  engine::make_primitive(p, 2).triangle_count());
    }
    const Mesh plane = engine::make_primitive(Primitive::Plane, 0);
    for (const engine::Vertex& v : plane.vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
        EXPECT_EQ(v.position.y, 0.0f);
    }
    // Out-of-range levels are clamped, and the cache hands out the same mesh every time.
    EXPECT_EQ(engine::make_primitive(Primitive::Sphere, 9).triangle_count(),
              engine::make_primitive(Primitive::Sphere, 2).triangle_count());
    EXPECT_EQ(&engine::primitive_mesh(Primitive::Torus, 1),
              &engine::primitive_mesh(Primitive::Torus, 1));
}

TEST(RenderPrimitives, NamesRoundTripAndUnknownNamesGiveNothing) {
    for (const Shape& s : kShapes)
        EXPECT_EQ(engine::primitive_from_name(engine::primitive_name(s.prim)), s.prim);
    for (const char* bad : {"", "Box", "cube", "sphere ", "quad"})
        EXPECT_FALSE(engine::primitive_from_name(bad).has_value()) << bad;
}

}  // namespace
