// Mesh bounds.
#include "engine/render/mesh.h"

#include <glm/common.hpp>

namespace engine {

// Scans all vertices, axis by axis, for the box's two corners.
glm::vec3 Mesh::bounds_min() const {
    if (vertices.empty()) return glm::vec3(0.0f);
    // Starting from a real vertex keeps the origin out of a box that lies elsewhere.
    glm::vec3 m = vertices.front().position;
    for (const Vertex& v : vertices)
        m = glm::min(m, v.position);
    return m;
}

glm::vec3 Mesh::bounds_max() const {
    if (vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 m = vertices.front().position;
    for (const Vertex& v : vertices)
        m = glm::max(m, v.position);
    return m;
}

}  // namespace engine
