// ShapeLibrary: every shape a renderer can draw, by id: the primitives first, then each
// generated shape once per normalised description, so identical descriptions share one mesh
// (and one GPU buffer, one batch key, one instanced group). Meshes are generated when first
// asked for (never in a headless run, which draws nothing) and kept for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/shape_description.h"

namespace engine {

using ShapeId = uint32_t;  // below kPrimitiveCount: that Primitive

// Of every level of detail together, in the shape's own frame.
struct ShapeBounds {
    glm::vec3 lo{0.0f}, hi{0.0f};
    glm::vec3 centre{0.0f};  // of the bounding sphere
    float radius = 0.0f;
};

// A shape's bounding sphere in the world: the shape's own carried by a transform (its largest
// scale taken for the radius).
struct WorldSphere {
    glm::vec3 centre;
    float radius;
};

// Beyond this many triangles (finest levels added up) a run takes no new descriptions: a
// hostile file of countless distinct shapes is refused instead of filling memory.
inline constexpr std::size_t kMaxLibraryTriangles = 2000000;

class ShapeLibrary {
  public:
    static ShapeLibrary& global();

    // The shape a mesh text names: a primitive's name or a shape description. Nothing for
    // an unknown plain name (error left empty) or a broken description (error says why).
    std::optional<ShapeId> find(std::string_view text, std::string* error = nullptr);

    const Mesh& mesh(ShapeId id, int lod);
    const ShapeBounds& bounds(ShapeId id);
    WorldSphere world_sphere(ShapeId id, const glm::mat4& shape_to_world);
    // The normalised description (a primitive's name).
    std::string text(ShapeId id);
    std::size_t generated_count();
    // Meshes generated so far (every level of detail counts).
    std::size_t meshes_made();

  private:
    struct Entry {
        ShapeDescription description;
        std::array<std::unique_ptr<Mesh>, kLodCount> lods;
        std::optional<ShapeBounds> bounds;
    };
    const Mesh& mesh_locked(ShapeId id, int lod);

    std::mutex mutex_;
    std::unordered_map<std::string, ShapeId> by_text_;  // as written and as normalised
    std::vector<std::unique_ptr<Entry>> generated_;     // id kPrimitiveCount + index
    std::array<std::optional<ShapeBounds>, kPrimitiveCount> primitive_bounds_;
    std::size_t triangles_ = 0;
    std::size_t made_ = 0;
};

// A freshly generated mesh of a description at a level of detail (clamped).
Mesh make_shape(const ShapeDescription& d, int lod);

}  // namespace engine
