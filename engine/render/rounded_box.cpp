// Each face is a grid over the box's outer cube whose points are pulled onto the rounded
// surface: the flat middle stays flat (its normals exactly the face's), the bevel's points
// move round the inner box, evenly by angle, and meet the neighbouring face's at 45 degrees.
#include "engine/render/rounded_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/mesh_builder.h"
#include "engine/render/outline_2d.h"

namespace engine {

namespace {

// Grid lines along one axis, on the outer cube: the flat part's ends at ±inner, the bevel's
// steps beyond them out to ±(inner + radius).
std::vector<float> knots(float inner, float radius, int steps) {
    std::vector<float> side;
    if (radius > 0)
        for (int k = 1; k <= steps; ++k)
            side.push_back(inner + radius * std::tan(kShapePi * 0.25f * float(k) / float(steps)));
    std::vector<float> out;
    for (auto it = side.rbegin(); it != side.rend(); ++it)
        out.push_back(-*it);
    out.push_back(-inner);
    if (inner > 0) out.push_back(inner);
    out.insert(out.end(), side.begin(), side.end());
    return out;
}

struct Face {
    glm::vec3 n, u, v;  // u × v = n
};
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

int axis_of(glm::vec3 d) {
    return d.x != 0 ? 0 : d.y != 0 ? 1 : 2;
}

}  // namespace

Mesh make_rounded_box(const RoundedBoxShape& s, int lod) {
    const glm::vec3 half = s.size * 0.5f;
    const float r = std::min({s.radius, half.x, half.y, half.z});
    const glm::vec3 inner = glm::max(half - r, glm::vec3(0.0f));
    const int steps = lod_steps((s.segments + 1) / 2, lod, 1);
    Mesh m;
    MeshBuilder b(m);
    for (const Face& f : kFaces) {
        const int a = axis_of(f.n), ua = axis_of(f.u), va = axis_of(f.v);
        const std::vector<float> ku = knots(inner[ua], r, steps), kv = knots(inner[va], r, steps);
        const uint32_t first = b.next_index();
        for (float cv : kv)
            for (float cu : ku) {
                const glm::vec3 q = f.n * (inner[a] + r) + f.u * cu + f.v * cv;
                const glm::vec3 in = glm::clamp(q, -inner, inner);
                const glm::vec3 n = r > 0 ? glm::normalize(q - in) : f.n;
                const glm::vec3 p = r > 0 ? in + r * n : q;
                b.vertex(p, n, {glm::dot(p, f.u) + half[ua], glm::dot(p, f.v) + half[va]});
            }
        b.grid(first, int(kv.size()), int(ku.size()));
    }
    return m;
}

}  // namespace engine
