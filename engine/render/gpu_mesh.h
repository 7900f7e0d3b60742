// GpuMesh: one mesh in GL buffers with its vertex layout: a primitive (drawn instanced), a
// static batch (world-space vertices with colours) or a shadow batch (positions only).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"
#include "engine/render/static_scene.h"

namespace engine {

// Per-instance data of a moving renderer, as the instance buffer holds it.
struct InstanceData {
    glm::mat4 model;   // shape to world
    glm::vec4 color;   // 0..1
    glm::vec4 tiling;  // x, y: texture repeats across u and v; z shininess, w emission
};

// A batch vertex's shininess and emission (0..255 for 0..1), in a buffer of its own beside
// the batch's vertices: the batch itself is built without them.
struct SurfaceVertex {
    uint8_t shininess = 0, emission = 0, unused[2] = {0, 0};
};

class GpuMesh {
  public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(GpuMesh&& o) noexcept;
    GpuMesh& operator=(GpuMesh&& o) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    static GpuMesh from_mesh(const Mesh& mesh);
    // `surfaces`: one per vertex, or empty for matte, unlit-free batches.
    static GpuMesh from_batch(const std::vector<BatchVertex>& vertices,
                              const std::vector<uint32_t>& indices,
                              const std::vector<SurfaceVertex>& surfaces = {});
    static GpuMesh from_positions(const std::vector<glm::vec3>& positions,
                                  const std::vector<uint32_t>& indices);

    void bind() const;
    // Points the per-instance attributes at `buffer` (InstanceData records from `offset`
    // bytes on). Only for meshes made by from_mesh; call after bind().
    void point_instances(uint32_t buffer, std::size_t offset) const;
    uint32_t index_count() const { return count_; }

  private:
    void release();

    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0, surface_vbo_ = 0;
    uint32_t count_ = 0;
};

// Sets the constant attribute values that stand in for the arrays a layout lacks: identity
// model, white tint and no tiling for batches (baked in), white vertex colour for primitives,
// a matte unlit-free surface for instances.
void set_constant_attributes();

}  // namespace engine
