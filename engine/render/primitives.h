// The primitive shapes every renderer draws, generated low-poly with normals and UVs in three
// levels of detail. Each fits the 1 m cube centred on its origin (scale the object for size).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/render/mesh.h"

namespace engine {

enum class Primitive : uint8_t {
    Box,       // 1 m cube
    Sphere,    // 1 m across
    Cylinder,  // 1 m across, 1 m tall along Y, closed by flat caps
    Capsule,   // 0.5 m across, 1 m tall along Y, round ends
    Cone,      // 1 m across at the base (y -0.5), apex at y +0.5
    Plane,     // 1 × 1 m in XZ at y 0, seen from above only
    Torus,     // ring in XZ, 1 m across outside, tube 0.25 m thick
};
inline constexpr int kPrimitiveCount = 7;
// Levels of detail: 0 the finest, kLodCount - 1 the coarsest.
inline constexpr int kLodCount = 3;

// "box", "sphere", ... as scenes name them; nothing for unknown names.
std::optional<Primitive> primitive_from_name(std::string_view name);
std::string_view primitive_name(Primitive p);

// A freshly generated mesh; lod is clamped to 0 .. kLodCount - 1.
Mesh make_primitive(Primitive p, int lod);
// The same, generated once per shape and level and kept for the whole run.
const Mesh& primitive_mesh(Primitive p, int lod);

// The radius of the sphere around the origin that holds the shape (metres, unscaled).
float primitive_radius(Primitive p);

}  // namespace engine
