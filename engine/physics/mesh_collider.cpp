// MeshCollider: its settings; the triangles become a Bullet shape in ColliderShape.
#include "engine/physics/mesh_collider.h"

namespace engine {

// Each setter stores its value before it calls shape_changed, so the new data is already in place
// when the change is announced.
void MeshCollider::set_vertices(const std::vector<glm::vec3>& v) {
    vertices_ = v;
    shape_changed();
}

void MeshCollider::set_triangles(const std::vector<int>& t) {
    triangles_ = t;
    shape_changed();
}

void MeshCollider::set_convex(bool on) {
    convex_ = on;
    shape_changed();
}

// Properties are bound to the setters, not the fields, so writes through them announce the change
// too.
void MeshCollider::bind(ClassBinder<MeshCollider>& b) {
    bind_collider(b);
    b.property("vertices", &MeshCollider::vertices, &MeshCollider::set_vertices)
        .property("triangles", &MeshCollider::triangles, &MeshCollider::set_triangles)
        .property("convex", &MeshCollider::convex, &MeshCollider::set_convex);
}

}  // namespace engine
