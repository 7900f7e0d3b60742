// Extruding: the walls run round each loop from the back face to the front through the
// bevel's quarter circles, each loop point moved along its mitre so both edges beside it move
// alike; the faces are the loops pulled in by the bevel, ear-clipped. Curves are arcs that
// keep their extreme points, so every level of detail has the stated width and height.
#include "engine/render/extruded_shape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/mesh_builder.h"

namespace engine {

namespace {

constexpr float kHalfPi = kShapePi * 0.5f;

// An outline and which of its points are corners (the rest lie on curves).
struct Outline {
    Loop2 pts;
    std::vector<bool> corner;
    void add(glm::vec2 p, bool is_corner) {
        pts.push_back(p);
        corner.push_back(is_corner);
    }
    // Arc points: only the last may be a corner.
    void add_arc(const Loop2& arc, bool last_corner) {
        for (std::size_t i = 0; i < arc.size(); ++i)
            add(arc[i], last_corner && i + 1 == arc.size());
    }
};

Loop2 rect(float w, float h) {
    return {
        {-w * 0.5f, -h * 0.5f}, {w * 0.5f, -h * 0.5f}, {w * 0.5f, h * 0.5f}, {-w * 0.5f, h * 0.5f}};
}

// Two half circles on the upper sides of a square standing on its corner.
Outline heart(float width, int q) {
    const float a = width / (1.0f + 1.0f / std::sqrt(2.0f));  // side of the square under the lobes
    const float k = a / (2.0f * std::sqrt(2.0f));
    const float drop = (3.0f * k + a * 0.5f) * 0.5f;  // centres it
    Outline out;
    out.add({0, -drop}, true);
    Loop2 arc;
    append_arc(arc, {k, 3.0f * k - drop}, a * 0.5f, -kHalfPi * 0.5f, kShapePi * 0.75f, 2 * q + 1,
               true);
    out.add_arc(arc, true);  // the dip between the lobes
    arc.clear();
    append_arc(arc, {-k, 3.0f * k - drop}, a * 0.5f, kHalfPi * 0.5f, kShapePi * 1.25f, 2 * q + 1,
               false);
    out.add_arc(arc, false);
    return out;
}

// A shaft between two pairs of overlapping round lobes.
Outline bone(float length, float width, int q) {
    const float rho = 0.3f * width, cy = 0.2f * width, t = 0.16f * width;
    const float cx = length * 0.5f - rho;
    const float dx = std::sqrt(rho * rho - (cy - t) * (cy - t)),
                nx = std::sqrt(rho * rho - cy * cy);
    const int steps = std::max(2, int(std::lround(float(q) * 2.5f)));
    Outline right;
    Loop2 arc;
    const float b0 = std::atan2(cy - t, -dx), notch = std::atan2(cy, nx) + 2.0f * kShapePi;
    append_arc(arc, {cx, -cy}, rho, b0, notch, steps, true);
    right.add_arc(arc, true);
    right.corner.front() = true;  // where the shaft meets the lobe
    arc.clear();
    const float t0 = std::atan2(-cy, nx), t1 = std::atan2(t - cy, -dx) + 2.0f * kShapePi;
    append_arc(arc, {cx, cy}, rho, t0, t1, steps, false);
    right.add_arc(arc, true);
    Outline out = right;
    for (std::size_t i = right.pts.size(); i-- > 0;)
        out.add({-right.pts[i].x, right.pts[i].y}, right.corner[i]);
    return out;
}

Loop2 regular(int n, float r, float inner) {
    Loop2 out;
    const int count = inner > 0 ? 2 * n : n;
    for (int k = 0; k < count; ++k) {
        const float a = kHalfPi + 2.0f * kShapePi * float(k) / float(count);
        const float rad = inner > 0 && k % 2 ? inner : r;
        out.push_back(rad * glm::vec2(std::cos(a), std::sin(a)));
    }
    return out;
}

// The loops pulled in towards the solid by `by` metres along their mitres.
std::vector<Loop2> inset(const std::vector<Loop2>& loops, float by) {
    std::vector<Loop2> out;
    for (const Loop2& l : loops) {
        const std::vector<glm::vec2> m = miter_directions(l);
        Loop2 in;
        for (std::size_t i = 0; i < l.size(); ++i)
            in.push_back(l[i] - m[i] * by);
        out.push_back(std::move(in));
    }
    return out;
}

int bevel_steps(const ExtrudeShape& s, int lod) {
    return s.bevel > 0 ? lod_steps(s.segments, lod, 1) : 0;
}

}  // namespace

std::vector<Loop2> extrude_outline(const ExtrudeShape& s, int lod) {
    const int q = lod_steps(s.segments, lod, 1);
    const std::vector<float>& a = s.args;
    auto all_corners = [](Loop2 pts) {
        Outline o;
        for (glm::vec2 p : pts)
            o.add(p, true);
        return o;
    };
    Outline outer;
    std::vector<Loop2> loops(1);
    switch (s.outline) {
        case OutlineKind::Star:
            outer = all_corners(regular(int(a[0]), a[1], a[2]));
            break;
        case OutlineKind::Polygon:
            outer = all_corners(regular(int(a[0]), a[1], 0));
            break;
        case OutlineKind::Heart:
            outer = heart(a[0], q);
            break;
        case OutlineKind::Bone:
            outer = bone(a[0], a[1], q);
            break;
        case OutlineKind::Rect:
            outer = all_corners(rect(a[0], a[1]));
            break;
        case OutlineKind::Frame: {
            Loop2 hole = rect(a[0] - 2.0f * a[2], a[1] - 2.0f * a[2]);
            if (s.round > a[2])
                hole = round_corners(hole, std::vector<bool>(4, true), s.round - a[2], q);
            std::reverse(hole.begin(), hole.end());
            outer = all_corners(rect(a[0], a[1]));
            loops.push_back(hole);
            break;
        }
        case OutlineKind::Points: {
            Loop2 pts = drop_redundant(s.points, true);
            if (signed_area2(pts) < 0) std::reverse(pts.begin(), pts.end());
            outer = all_corners(pts);
            break;
        }
    }
    loops[0] = s.round > 0 ? round_corners(outer.pts, outer.corner, s.round, q) : outer.pts;
    return loops;
}

std::string check_extrude(const ExtrudeShape& s, int* triangles_out) {
    const std::vector<Loop2> loops = extrude_outline(s, 0);
    if (loops[0].size() < 3) return "the outline encloses nothing";
    if (std::string why = loops_fault(loops, true); !why.empty()) return "the outline " + why;
    if (std::abs(signed_area2(loops[0])) < 1e-10f) return "the outline encloses nothing";
    if (s.bevel > 0) {
        const std::vector<Loop2> in = inset(loops, s.bevel);
        bool flipped = false;
        for (std::size_t l = 0; l < loops.size() && !flipped; ++l)
            for (std::size_t i = 0; i < loops[l].size() && !flipped; ++i) {
                const std::size_t j = (i + 1) % loops[l].size();
                flipped = glm::dot(in[l][j] - in[l][i], loops[l][j] - loops[l][i]) <= 0;
            }
        if (flipped || !loops_fault(in, true).empty())
            return "bevel=" + std::to_string(s.bevel).substr(0, 6) + " is too wide for the outline";
    }
    std::size_t points = 0;
    for (const Loop2& l : loops)
        points += l.size();
    const std::size_t rows = s.bevel > 0 ? 2 * std::size_t(bevel_steps(s, 0) + 1) : 2;
    const std::size_t triangles = 2 * points * (rows - 1) + 2 * (points + 2 * loops.size());
    if (triangles > std::size_t(kMaxShapeTriangles))
        return "would make " + std::to_string(triangles) + " triangles, at most " +
               std::to_string(kMaxShapeTriangles) + " (fewer points or segments)";
    if (triangles_out) *triangles_out = int(triangles);
    return "";
}

Mesh make_extrusion(const ExtrudeShape& s, int lod) {
    const std::vector<Loop2> loops = extrude_outline(s, lod);
    const float h = s.depth * 0.5f, b = s.bevel;
    const int q = bevel_steps(s, lod);
    // The depth profile from the back face to the front: z, how far out from the pulled-in
    // loop, and the normal's share along the outline's own normal and along Z.
    struct Row {
        float z, out, side, front;
    };
    std::vector<Row> rows;
    if (q == 0) {
        rows = {{-h, 0, 1, 0}, {h, 0, 1, 0}};
    } else {
        for (int k = 0; k <= q; ++k) {
            const float phi = kHalfPi * float(k) / float(q);
            rows.push_back(
                {-(h - b + b * std::cos(phi)), b * std::sin(phi), std::sin(phi), -std::cos(phi)});
        }
        for (int k = q; k >= 0; --k) {
            const float phi = kHalfPi * float(k) / float(q);
            rows.push_back(
                {h - b + b * std::cos(phi), b * std::sin(phi), std::sin(phi), std::cos(phi)});
        }
    }
    Mesh m;
    MeshBuilder mb(m);
    glm::vec2 lo = loops[0][0], hi = lo;
    for (glm::vec2 p : loops[0]) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    for (const Loop2& loop : loops) {
        const std::vector<glm::vec2> miter = miter_directions(loop);
        const std::vector<EdgeVertex> ev = edge_vertices(loop, true, s.crease);
        const uint32_t first = mb.next_index();
        float v = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r > 0)
                v += glm::length(
                    glm::vec2(rows[r].z - rows[r - 1].z, rows[r].out - rows[r - 1].out));
            for (const EdgeVertex& e : ev) {
                const glm::vec2 p = e.p - miter[e.point] * (b - rows[r].out);
                const glm::vec3 n(e.n * rows[r].side, rows[r].front);
                mb.vertex({p, rows[r].z}, n, {e.s, v});
            }
        }
        mb.grid(first, int(rows.size()), int(ev.size()));
    }
    // The faces, on the loops as pulled in by the bevel.
    const std::vector<Loop2> face = b > 0 ? inset(loops, b) : loops;
    const std::vector<uint32_t> tris = fill_loops(face);
    for (const bool front : {true, false}) {
        const uint32_t first = mb.next_index();
        for (const Loop2& l : face)
            for (glm::vec2 p : l)
                mb.vertex({p, front ? h : -h}, {0, 0, front ? 1.0f : -1.0f},
                          {front ? p.x - lo.x : hi.x - p.x, p.y - lo.y});
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            if (front)
                mb.triangle(first + tris[t], first + tris[t + 1], first + tris[t + 2]);
            else
                mb.triangle(first + tris[t], first + tris[t + 2], first + tris[t + 1]);
        }
    }
    return m;
}

}  // namespace engine
