// Vertex arrays for the three mesh layouts.
#include "engine/render/gpu_mesh.h"

#include <epoxy/gl.h>

#include "engine/render/shaders.h"

namespace engine {

namespace {

// Copies vertices and indices into static GL buffers under one vertex array, using a shared
// helper, after which each factory describes its own layout while the array is still bound.
// Attributes a layout leaves disabled take the context's constant values, which
// set_constant_attributes supplies. Meshes from from_mesh are completed at draw time: bind selects
// the array, then point_instances aims the per-instance attributes at a buffer. Each object owns
// its GL names, so moves hand them over and release deletes them; that work needs the GL context
// current.
const void* at(std::size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

// Returns with the vertex array and the vertex buffer still bound. The callers depend on it:
// glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at that moment.
template <class V>
void fill(uint32_t& vao, uint32_t& vbo, uint32_t& ibo, const std::vector<V>& vertices,
          const std::vector<uint32_t>& indices) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(V)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &ibo);
    // The index buffer binding is stored in the vertex array, so it has to happen while that array
    // is bound; bind() then brings the indices back with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

}  // namespace

GpuMesh GpuMesh::from_mesh(const Mesh& mesh) {
    GpuMesh g;
    fill(g.vao_, g.vbo_, g.ibo_, mesh.vertices, mesh.indices);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    // These six locations are only switched on here, with divisor 1 so they step once per instance
    // instead of once per vertex. They have no buffer yet, so point_instances must run before the
    // mesh is drawn.
    for (unsigned i = 0; i < 6; ++i) {  // the model's four columns, tint and tiling
        glEnableVertexAttribArray(shaders::kModel + i);
        glVertexAttribDivisor(shaders::kModel + i, 1);
    }
    g.count_ = uint32_t(mesh.indices.size());
    // Unbinding keeps a later index buffer binding from replacing the one recorded in this array.
    glBindVertexArray(0);
    return g;
}

GpuMesh GpuMesh::from_batch(const std::vector<BatchVertex>& vertices,
                            const std::vector<uint32_t>& indices,
                            const std::vector<SurfaceVertex>& surfaces) {
    GpuMesh g;
    fill(g.vao_, g.vbo_, g.ibo_, vertices, indices);
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(BatchVertex, normal)));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(shaders::kColor);
    // GL_TRUE normalises the bytes, so a stored 255 reaches the shader as 1.0 and 0 as 0.0.
    glVertexAttribPointer(shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(BatchVertex, color)));
    // Binding a second buffer here does not disturb the attributes above, which already recorded
    // the first one. With no surfaces the attribute stays disabled and the constant value is read
    // instead.
    if (!surfaces.empty()) {
        glGenBuffers(1, &g.surface_vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, g.surface_vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(surfaces.size() * sizeof(SurfaceVertex)),
                     surfaces.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(shaders::kSurface);
        glVertexAttribPointer(shaders::kSurface, 4, GL_UNSIGNED_BYTE, GL_TRUE,
                              sizeof(SurfaceVertex), at(0));
    }
    g.count_ = uint32_t(indices.size());
    glBindVertexArray(0);
    return g;
}

GpuMesh GpuMesh::from_positions(const std::vector<glm::vec3>& positions,
                                const std::vector<uint32_t>& indices) {
    GpuMesh g;
    fill(g.vao_, g.vbo_, g.ibo_, positions, indices);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), at(0));
    g.count_ = uint32_t(indices.size());
    glBindVertexArray(0);
    return g;
}

void GpuMesh::bind() const {
    glBindVertexArray(vao_);
}

// The pointers are recorded in the bound vertex array and stay there until the next call. `offset`
// lets several groups share one buffer: a record is 96 bytes (64 + 16 + 16), so with offset 192
// drawing starts at the third record, and its second model column is at byte 208.
void GpuMesh::point_instances(uint32_t buffer, std::size_t offset) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(InstanceData);
    for (unsigned i = 0; i < 4; ++i)
        glVertexAttribPointer(shaders::kModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offset + offsetof(InstanceData, model) + i * sizeof(glm::vec4)));
    glVertexAttribPointer(shaders::kTint, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offset + offsetof(InstanceData, color)));
    glVertexAttribPointer(shaders::kTiling, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offset + offsetof(InstanceData, tiling)));
}

// These values belong to the context and not to a vertex array, so they hold across bind() calls.
// They apply only where the bound array leaves the attribute disabled.
void set_constant_attributes() {
    glVertexAttrib4f(shaders::kColor, 1, 1, 1, 1);
    glVertexAttrib4f(shaders::kModel + 0, 1, 0, 0, 0);
    glVertexAttrib4f(shaders::kModel + 1, 0, 1, 0, 0);
    glVertexAttrib4f(shaders::kModel + 2, 0, 0, 1, 0);
    glVertexAttrib4f(shaders::kModel + 3, 0, 0, 0, 1);
    glVertexAttrib4f(shaders::kTint, 1, 1, 1, 1);
    glVertexAttrib4f(shaders::kTiling, 1, 1, 0, 0);
    glVertexAttrib4f(shaders::kSurface, 0, 0, 0, 0);
}

// Zero names are skipped and all names are zeroed afterwards, so a second call does nothing. The
// destructor and move assignment both rely on this.
void GpuMesh::release() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (surface_vbo_) glDeleteBuffers(1, &surface_vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = vbo_ = ibo_ = surface_vbo_ = 0;
    count_ = 0;
}

GpuMesh::~GpuMesh() {
    release();
}

GpuMesh::GpuMesh(GpuMesh&& o) noexcept
    : vao_(o.vao_), vbo_(o.vbo_), ibo_(o.ibo_), surface_vbo_(o.surface_vbo_), count_(o.count_) {
    // The source must give up its names, or its destructor would delete the buffers this object
    // now uses.
    o.vao_ = o.vbo_ = o.ibo_ = o.surface_vbo_ = 0;
    o.count_ = 0;
}

GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
    // Without this test a self-move would release the buffers and then copy back the zeroed names.
    if (this != &o) {
        release();
        vao_ = o.vao_, vbo_ = o.vbo_, ibo_ = o.ibo_, surface_vbo_ = o.surface_vbo_;
        count_ = o.count_;
        o.vao_ = o.vbo_ = o.ibo_ = o.surface_vbo_ = 0;
        o.count_ = 0;
    }
    return *this;
}

}  // namespace engine
