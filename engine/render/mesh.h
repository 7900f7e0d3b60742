// Mesh: triangles on the CPU side (positions in metres, unit normals, UVs 0 to 1), as the
// primitive generator makes them and the batcher merges them; the renderer uploads them.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

    std::size_t triangle_count() const { return indices.size() / 3; }
    // Smallest box holding every vertex; zeros for an empty mesh.
    glm::vec3 bounds_min() const;
    glm::vec3 bounds_max() const;
};

}  // namespace engine
