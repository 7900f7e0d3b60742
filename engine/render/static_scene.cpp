// Merging static renderers: transform each shape into world space once, grouped by cell
// and material; normals go through the inverse transpose so squashed shapes still shade right.
// Each shape's triangles the sun can reach come before those it cannot.
#include "engine/render/static_scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

uint8_t byte_of(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

struct Placed {
    MeshRenderer* r;
    ShapeId shape;
    glm::mat4 m;
    glm::mat3 n;  // normal matrix
    glm::vec3 centre;
    float radius;
};

void grow(glm::vec3& lo, glm::vec3& hi, glm::vec3 p, bool first) {
    lo = first ? p : glm::min(lo, p);
    hi = first ? p : glm::max(hi, p);
}

}  // namespace

MaterialKey material_of(const MeshRenderer& r) {
    const MeshRenderer& o = r.material_owner();
    return {o.main_texture, o.texture("_BlendTex1"), o.texture("_BlendTex2")};
}

bool member_stale(const BatchMember& m, const MaterialKey& baked) {
    const MeshRenderer& r = *m.renderer;
    if (!(r.color == m.color) || r.cast_shadows != m.cast_shadows) return true;
    if (r.tiling_u != m.tiling_u || r.tiling_v != m.tiling_v) return true;
    const MeshRenderer& o = r.material_owner();
    return o.main_texture != baked.main || o.texture("_BlendTex1") != baked.blend1 ||
           o.texture("_BlendTex2") != baked.blend2;
}

StaticScene build_static_scene(const std::vector<MeshRenderer*>& renderers, float cell_size,
                               glm::vec3 to_sun) {
    // Cells and materials in a sorted map: the same scene always gives the same batches.
    // Shapes wider than a cell (floors, walls) stay in the cell of their centre, in batches
    // of their own: a room's floor and walls are then culled and ordered with the room.
    using Cell = std::tuple<int, int, int>;
    struct Key {
        Cell cell;
        bool backdrop;
        MaterialKey material;
        auto operator<=>(const Key&) const = default;
    };
    std::map<Key, std::vector<Placed>> groups;
    std::map<Cell, std::vector<Placed>> casters;
    for (MeshRenderer* r : renderers) {
        const auto shape = r->shape();
        if (!shape) continue;
        Placed p{r, *shape, r->mesh_to_world(), {}, {}, 0};
        p.n = glm::transpose(glm::inverse(glm::mat3(p.m)));
        const WorldSphere sphere = ShapeLibrary::global().world_sphere(*shape, p.m);
        p.centre = sphere.centre;
        p.radius = sphere.radius;
        const Cell cell{int(std::floor(p.centre.x / cell_size)),
                        int(std::floor(p.centre.y / cell_size)),
                        int(std::floor(p.centre.z / cell_size))};
        groups[{cell, p.radius > cell_size * 0.5f, material_of(*r)}].push_back(p);
        if (r->cast_shadows) casters[cell].push_back(p);
    }

    StaticScene out;
    for (auto& [key, placed] : groups) {
        StaticBatch& b = out.batches.emplace_back();
        b.material = key.material;
        b.backdrop = key.backdrop;
        b.members.resize(placed.size());
        for (int lod = 0; lod < kLodCount; ++lod) {
            b.lod_first[lod] = uint32_t(b.indices.size());
            for (std::size_t i = 0; i < placed.size(); ++i) {
                const Placed& p = placed[i];
                const Mesh& mesh = ShapeLibrary::global().mesh(p.shape, lod);
                const uint32_t base = uint32_t(b.vertices.size());
                const Color c = p.r->color;
                const std::size_t first_vertex = b.vertices.size();
                for (const Vertex& v : mesh.vertices) {
                    BatchVertex bv{glm::vec3(p.m * glm::vec4(v.position, 1.0f)),
                                   glm::normalize(p.n * v.normal),
                                   v.uv * glm::vec2(p.r->tiling_u, p.r->tiling_v),
                                   {byte_of(c.r), byte_of(c.g), byte_of(c.b), byte_of(c.a)}};
                    grow(b.lo, b.hi, bv.position, b.vertices.empty());
                    b.vertices.push_back(bv);
                }
                BatchMember& m = b.members[i];
                m.renderer = p.r;
                m.centre = p.centre;
                m.radius = p.radius;
                m.color = c;
                m.cast_shadows = p.r->cast_shadows;
                m.tiling_u = p.r->tiling_u;
                m.tiling_v = p.r->tiling_v;
                m.first[lod] = uint32_t(b.indices.size());
                m.count[lod] = uint32_t(mesh.indices.size());
                // Normals at least this far past perpendicular face away: the GPU's own dot
                // product of a nearly perpendicular normal may come out just above zero.
                auto away = [&](std::size_t t) {
                    for (std::size_t k = 0; k < 3; ++k)
                        if (glm::dot(b.vertices[first_vertex + mesh.indices[t + k]].normal,
                                     to_sun) > -1e-3f)
                            return false;
                    return true;
                };
                for (const bool sunlit : {true, false}) {
                    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
                        if (away(t) != sunlit)
                            for (std::size_t k = 0; k < 3; ++k)
                                b.indices.push_back(base + mesh.indices[t + k]);
                    if (sunlit) m.sunlit[lod] = uint32_t(b.indices.size()) - m.first[lod];
                }
            }
            b.lod_count[lod] = uint32_t(b.indices.size()) - b.lod_first[lod];
        }
    }
    for (auto& [cell, placed] : casters) {
        ShadowBatch& s = out.shadows.emplace_back();
        for (const Placed& p : placed) {
            const Mesh& mesh = ShapeLibrary::global().mesh(p.shape, kShadowLod);
            const uint32_t base = uint32_t(s.positions.size());
            for (const Vertex& v : mesh.vertices) {
                const glm::vec3 w(p.m * glm::vec4(v.position, 1.0f));
                grow(s.lo, s.hi, w, s.positions.empty());
                s.positions.push_back(w);
            }
            s.members.push_back({p.r, uint32_t(s.indices.size()), uint32_t(mesh.indices.size()),
                                 p.centre, p.radius});
            for (uint32_t idx : mesh.indices)
                s.indices.push_back(base + idx);
        }
    }
    return out;
}

}  // namespace engine
