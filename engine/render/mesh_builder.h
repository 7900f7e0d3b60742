// MeshBuilder: appends vertices and triangles to a Mesh for the shape generators, leaving out
// triangles of no area (where a ring closes on an axis or a crease repeats a row).
#pragma once

#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/render/mesh.h"

namespace engine {

class MeshBuilder {
  public:
    explicit MeshBuilder(Mesh& mesh) : m_(mesh) {}

    uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        m_.vertices.push_back({p, glm::normalize(n), uv});
        return uint32_t(m_.vertices.size() - 1);
    }
    uint32_t next_index() const { return uint32_t(m_.vertices.size()); }

    // Counter-clockwise seen from outside.
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 pa = m_.vertices[a].position;
        const glm::vec3 e = glm::cross(m_.vertices[b].position - pa, m_.vertices[c].position - pa);
        if (glm::dot(e, e) <= 1e-20f) return;
        m_.indices.insert(m_.indices.end(), {a, b, c});
    }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // Rows of `cols` vertices from `first` on, row after row: joins each row to the next, the
    // columns running counter-clockwise seen from outside when rows advance "up".
    void grid(uint32_t first, int rows, int cols) {
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < cols; ++c) {
                const uint32_t a = first + uint32_t(r * cols + c);
                const uint32_t b = a + uint32_t(cols);
                quad(a, a + 1, b + 1, b);
            }
    }

  private:
    Mesh& m_;
};

}  // namespace engine
