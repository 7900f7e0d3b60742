// Superellipsoid rings from the south pole up, normals from the surface's own formula, which
// stays exact however square the shape is. The equator and the four sides always have points,
// so the bounds are the stated size at every level of detail.
#include "engine/render/superellipsoid.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_builder.h"
#include "engine/render/outline_2d.h"

namespace engine {

namespace {

// sign(t) |t|^e
float spow(float t, float e) {
    if (t == 0.0f) return 0.0f;
    return std::copysign(std::pow(std::abs(t), e), t);
}

}  // namespace

Mesh make_superellipsoid(const SuperellipsoidShape& s, int lod) {
    const int around = lod_steps(s.segments, lod, 8, 4);
    const int rings = around / 2;  // even: the equator is a ring
    const glm::vec3 h = s.size * 0.5f;
    const float e1 = s.round_v, e2 = s.round;
    const float u_len = kShapePi * (h.x + h.z), v_len = kShapePi * h.y;
    Mesh m;
    MeshBuilder b(m);
    const uint32_t first = b.next_index();
    for (int i = 0; i <= rings; ++i) {
        const bool pole = i == 0 || i == rings;
        const float eta = -kShapePi * 0.5f + kShapePi * float(i) / float(rings);
        const float ce = pole ? 0.0f : std::cos(eta), se = i == 0       ? -1.0f
                                                           : i == rings ? 1.0f
                                                                        : std::sin(eta);
        for (int j = 0; j <= around; ++j) {
            const float a = pole ? float(j) + 0.5f : float(j == around ? 0 : j);
            const float w = 2.0f * kShapePi * a / float(around);
            // Exact zeros at the quarter turns keep the sides where the size says.
            const int q = int(a) % (around / 4) == 0 && !pole ? int(a) / (around / 4) : -1;
            const float sw = q == 0 || q == 2 ? 0.0f : q == 1 ? 1.0f : q == 3 ? -1.0f : std::sin(w);
            const float cw = q == 1 || q == 3 ? 0.0f : q == 0 ? 1.0f : q == 2 ? -1.0f : std::cos(w);
            const glm::vec3 p(h.x * spow(ce, e1) * spow(sw, e2), h.y * spow(se, e1),
                              h.z * spow(ce, e1) * spow(cw, e2));
            glm::vec3 n(spow(ce, 2 - e1) * spow(sw, 2 - e2) / h.x, spow(se, 2 - e1) / h.y,
                        spow(ce, 2 - e1) * spow(cw, 2 - e2) / h.z);
            if (pole) n = {0, se, 0};
            const float u = std::min(1.0f, (pole ? float(j) + 0.5f : float(j)) / float(around));
            b.vertex(p, n, {u * u_len, float(i) / float(rings) * v_len});
        }
    }
    b.grid(first, rings + 1, around + 1);
    return m;
}

}  // namespace engine
