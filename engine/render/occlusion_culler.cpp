// Occluder faces are cut at the near plane, projected, and written into the cells they cover
// whole, each cell keeping the farthest depth the face reaches in it (1 / depth is affine
// across a flat face, so the corners of the cell bound it). A box is hidden when every cell
// it may touch holds something nearer than its nearest corner.
#include "engine/render/occlusion_culler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace engine {

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();

struct Screen {
    double x, y, inv_w;  // cells; 1 / metres in front of the eye
};

// The part of a convex polygon in clip space that lies at least `near` in front of the eye.
int clip_near(const glm::vec4* in, int n, float near, glm::vec4* out) {
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const glm::vec4& a = in[i];
        const glm::vec4& b = in[(i + 1) % n];
        const bool a_in = a.w >= near, b_in = b.w >= near;
        if (a_in) out[k++] = a;
        if (a_in != b_in) out[k++] = a + (b - a) * ((near - a.w) / (b.w - a.w));
    }
    return k;
}

Screen to_cells(const glm::vec4& c) {
    const double w = c.w;
    return {(double(c.x) / w * 0.5 + 0.5) * OcclusionCuller::kWidth,
            (double(c.y) / w * 0.5 + 0.5) * OcclusionCuller::kHeight, 1.0 / w};
}

}  // namespace

void OcclusionCuller::set_occluders(const std::vector<MeshRenderer*>& renderers) {
    faces_.clear();
    for (const MeshRenderer* r : renderers) {
        if (r->primitive() != Primitive::Box) continue;
        const glm::mat4 m = r->mesh_to_world();
        const glm::vec3 centre(m[3]);
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {-0.5f, 0.5f}) {
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                Face f{r, {}, {}};
                const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
                for (int i = 0; i < 4; ++i) {
                    glm::vec4 p(0.0f, 0.0f, 0.0f, 1.0f);
                    p[axis] = side;
                    p[u] = us[i];
                    p[v] = vs[i];
                    f.corner[i] = glm::vec3(m * p);
                }
                const glm::vec3 n =
                    glm::cross(f.corner[1] - f.corner[0], f.corner[3] - f.corner[0]);
                const float area = glm::length(n);
                if (!(area >= kMinFaceArea)) continue;
                f.normal = n / area;
                const glm::vec3 mid = (f.corner[0] + f.corner[2]) * 0.5f;
                if (glm::dot(f.normal, mid - centre) < 0) f.normal = -f.normal;
                faces_.push_back(f);
            }
    }
}

void OcclusionCuller::clear() {
    drawn_ = false;
    faces_drawn_ = 0;
}

void OcclusionCuller::begin_frame(const glm::mat4& view_projection, glm::vec3 eye,
                                  float near_clip) {
    view_projection_ = view_projection;
    near_clip_ = near_clip;
    depth_.assign(std::size_t(kWidth) * kHeight, kFar);
    faces_drawn_ = 0;
    for (const Face& f : faces_) {
        // Only faces turned to the eye are drawn (and so hide anything); the back of a box
        // lies behind its front anyway.
        if (glm::dot(f.normal, eye - f.corner[0]) <= 0) continue;
        if (!f.renderer->active_and_enabled()) continue;
        draw_face(f);
    }
    drawn_ = true;
}

void OcclusionCuller::draw_face(const Face& f) {
    glm::vec4 clip[4], cut[5];
    for (int i = 0; i < 4; ++i)
        clip[i] = view_projection_ * glm::vec4(f.corner[i], 1.0f);
    const int n = clip_near(clip, 4, near_clip_, cut);
    if (n < 3) return;
    Screen p[5];
    for (int i = 0; i < n; ++i)
        p[i] = to_cells(cut[i]);
    // Twice the signed area; the largest fan triangle gives the depth plane.
    double area = 0, best = 0;
    int bi = 1;
    for (int i = 1; i + 1 < n; ++i) {
        const double t =
            (p[i].x - p[0].x) * (p[i + 1].y - p[0].y) - (p[i].y - p[0].y) * (p[i + 1].x - p[0].x);
        area += t;
        if (std::abs(t) > std::abs(best)) best = t, bi = i;
    }
    if (std::abs(area) < 2.0) return;  // under a cell: covers none whole
    const Screen &a = p[0], &b = p[bi], &c = p[bi + 1];
    const double dw1 = b.inv_w - a.inv_w, dw2 = c.inv_w - a.inv_w;
    const double gx = (dw1 * (c.y - a.y) - (b.y - a.y) * dw2) / best;
    const double gy = ((b.x - a.x) * dw2 - dw1 * (c.x - a.x)) / best;
    const double g0 = a.inv_w - gx * a.x - gy * a.y;
    const double g_half = 0.5 * (std::abs(gx) + std::abs(gy));
    // Edges as A x + B y + C >= 0 inside; a cell lies inside when its worst corner does.
    double ea[5], eb[5], ec[5];
    double ylo = kHeight, yhi = 0;
    for (int i = 0; i < n; ++i) {
        const Screen &s = p[i], &t = p[(i + 1) % n];
        const double sign = area > 0 ? 1.0 : -1.0;
        ea[i] = -(t.y - s.y) * sign;
        eb[i] = (t.x - s.x) * sign;
        ec[i] = -(ea[i] * s.x + eb[i] * s.y) - 0.5 * (std::abs(ea[i]) + std::abs(eb[i]));
        ylo = std::min(ylo, s.y);
        yhi = std::max(yhi, s.y);
    }
    const int y0 = std::max(0, int(std::ceil(ylo - 0.5))),
              y1 = std::min(kHeight - 1, int(std::floor(yhi - 0.5)));
    bool any = false;
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5;
        double lo = 0.5, hi = kWidth - 0.5;  // cell centres allowed
        for (int i = 0; i < n && lo <= hi; ++i) {
            const double rest = eb[i] * cy + ec[i];
            if (ea[i] > 0)
                lo = std::max(lo, -rest / ea[i]);
            else if (ea[i] < 0)
                hi = std::min(hi, -rest / ea[i]);
            else if (rest < 0)
                hi = -1;
        }
        if (lo > hi) continue;
        const int x0 = std::max(0, int(std::ceil(lo - 0.5)));
        const int x1 = std::min(kWidth - 1, int(std::floor(hi - 0.5)));
        float* row = depth_.data() + std::size_t(y) * kWidth;
        for (int x = x0; x <= x1; ++x) {
            const double inv = g0 + gx * (x + 0.5) + gy * cy - g_half;
            if (inv <= 0) continue;
            row[x] = std::min(row[x], float(1.0 / inv));
            any = true;
        }
    }
    faces_drawn_ += any;
}

bool OcclusionCuller::box_hidden(glm::vec3 lo, glm::vec3 hi) const {
    if (!drawn_) return false;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    double x0 = kInf, x1 = -kInf, y0 = kInf, y1 = -kInf;
    float nearest = kFar;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const glm::vec4 c = view_projection_ * glm::vec4(corner, 1.0f);
        if (c.w < near_clip_) return false;  // reaches the eye: cannot tell
        const Screen s = to_cells(c);
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        nearest = std::min(nearest, c.w);
    }
    const int cx0 = std::max(0, int(std::floor(x0))),
              cx1 = std::min(kWidth - 1, int(std::floor(x1)));
    const int cy0 = std::max(0, int(std::floor(y0))),
              cy1 = std::min(kHeight - 1, int(std::floor(y1)));
    if (cx0 > cx1 || cy0 > cy1) return false;  // off the screen: the frustum's to judge
    // A margin for the depth buffer's rounding where a thing touches its occluder.
    const float limit = nearest - (0.02f + 0.002f * nearest);
    for (int y = cy0; y <= cy1; ++y) {
        const float* row = depth_.data() + std::size_t(y) * kWidth;
        for (int x = cx0; x <= cx1; ++x)
            if (!(row[x] < limit)) return false;
    }
    return true;
}

}  // namespace engine
