// Sweeping: the profile's frame is carried along the path without twisting (rotation
// minimising frames by double reflection; a loop spreads what is left over its length), each
// ring in the plane halfway between the path's segments and stretched there so the tube keeps
// its thickness round a bend.
#include "engine/render/swept_shape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/mesh_builder.h"
#include "engine/render/outline_2d.h"

namespace engine {

namespace {

// A sharper turn at one point than this (cosine between segments) cannot be swept cleanly.
constexpr float kSharpestTurn = -0.5f;  // 120 degrees

// Centripetal Catmull-Rom between b and c (a and d their neighbours), at t in [0, 1].
glm::vec3 catmull_rom(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float t) {
    // The square root of the distance is what makes the curve centripetal. The floor keeps
    // neighbouring knots apart, so the divisions below never meet a zero even when two points
    // coincide.
    auto knot = [](glm::vec3 p, glm::vec3 q) {
        return std::max(std::sqrt(glm::length(q - p)), 1e-4f);
    };
    const float t0 = 0, t1 = t0 + knot(a, b), t2 = t1 + knot(b, c), t3 = t2 + knot(c, d);
    // At t = 0 every blend below collapses to b and at t = 1 to c, so spans that share a point
    // join there; a and d only bend the curve in between.
    const float u = t1 + (t2 - t1) * t;
    const glm::vec3 a1 = (t1 - u) / (t1 - t0) * a + (u - t0) / (t1 - t0) * b;
    const glm::vec3 a2 = (t2 - u) / (t2 - t1) * b + (u - t1) / (t2 - t1) * c;
    const glm::vec3 a3 = (t3 - u) / (t3 - t2) * c + (u - t2) / (t3 - t2) * d;
    const glm::vec3 b1 = (t2 - u) / (t2 - t0) * a1 + (u - t0) / (t2 - t0) * a2;
    const glm::vec3 b2 = (t3 - u) / (t3 - t1) * a2 + (u - t1) / (t3 - t1) * a3;
    return (t2 - u) / (t2 - t1) * b1 + (u - t1) / (t2 - t1) * b2;
}

// The cross-section as a counter-clockwise loop centred on the origin. For a circle args[0] is the
// radius; for the rectangles args[0] and args[1] are the full width and height, and args[2], read
// only for the rounded one, is the corner radius. The level of detail changes circles and rounded
// corners, while a plain rectangle keeps its four points.
Loop2 profile_of(const SweepShape& s, int lod) {
    const std::vector<float>& a = s.args;
    const int around = lod_steps(s.segments, lod, 8, 4);
    Loop2 out;
    if (s.profile == ProfileKind::Circle) {
        for (int k = 0; k < around; ++k) {
            const float t = 2.0f * kShapePi * float(k) / float(around);
            out.push_back(a[0] * glm::vec2(std::cos(t), std::sin(t)));
        }
        return out;
    }
    const float w = a[0] * 0.5f, h = a[1] * 0.5f;
    out = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    if (s.profile == ProfileKind::RoundedRect && a[2] > 0)
        out = round_corners(out, std::vector<bool>(4, true), a[2], around / 4);
    return out;
}

// Rodrigues' rotation formula: the angle is in radians and the axis must be a unit vector, or the
// result is scaled as well as turned.
glm::vec3 rotate_about(glm::vec3 v, glm::vec3 axis, float angle) {
    const float c = std::cos(angle), sn = std::sin(angle);
    return v * c + glm::cross(axis, v) * sn + axis * glm::dot(axis, v) * (1 - c);
}

}  // namespace

std::vector<glm::vec3> sweep_path(const SweepShape& s, int lod) {
    // A straight path has nothing to sample, so it keeps all its points at every level and only
    // the profile gets coarser.
    if (!s.smooth) return s.path;
    const std::vector<glm::vec3>& p = s.path;
    const int n = int(p.size());
    const int steps = lod_steps(s.steps, lod, 1);
    // Spans ask for neighbours beyond the ends. A loop wraps (with 5 points, -1 gives point 4); an
    // open path mirrors its second point through the first, and likewise at the far end, which
    // takes at least two points.
    auto at = [&](int i) {
        if (s.loop) return p[std::size_t((i % n + n) % n)];
        if (i < 0) return 2.0f * p[0] - p[1];
        if (i >= n) return 2.0f * p[std::size_t(n - 1)] - p[std::size_t(n - 2)];
        return p[std::size_t(i)];
    };
    std::vector<glm::vec3> out;
    // A loop has one span more, from the last point back to the first. With 4 points and 3 steps
    // an open path yields 3 * 3 + 1 = 10 points and a loop 4 * 3 = 12.
    const int spans = s.loop ? n : n - 1;
    for (int i = 0; i < spans; ++i) {
        out.push_back(at(i));
        for (int k = 1; k < steps; ++k)
            out.push_back(
                catmull_rom(at(i - 1), at(i), at(i + 1), at(i + 2), float(k) / float(steps)));
    }
    // Each span emits only its start, so an open path still needs its end point. A loop is
    // returned without repeating its first point; make_sweep adds that itself.
    if (!s.loop) out.push_back(p.back());
    return out;
}

// The given points are checked before the sampled curve, so the message can name them, counting
// from 1. `triangles_out` is written only on success.
std::string check_sweep(const SweepShape& s, int* triangles_out) {
    const std::vector<glm::vec3>& p = s.path;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (glm::length(p[i + 1] - p[i]) < 1e-5f)
            return "path points " + std::to_string(i + 1) + " and " + std::to_string(i + 2) +
                   " are the same";
    if (s.loop && glm::length(p.front() - p.back()) < 1e-5f)
        return "the loop's last point repeats its first (a loop closes by itself)";
    const std::vector<glm::vec3> path = sweep_path(s, 0);
    const std::size_t m = path.size();
    for (std::size_t i = 0; i < m; ++i) {
        // The ends of an open path have a single segment and so no turn to measure; in a loop the
        // modulo below supplies the missing neighbour.
        if (!s.loop && (i == 0 || i + 1 == m)) continue;
        const glm::vec3 a = path[(i + m - 1) % m], b = path[i], c = path[(i + 1) % m];
        if (glm::length(b - a) < 1e-6f || glm::length(c - b) < 1e-6f)
            return "the path's curve has points on top of each other";
        // The dot product is the cosine of the turn: 1 straight on, 0 at a right angle, -0.5 at
        // 120 degrees. On a smooth path, dividing by the steps leads back to the given point that
        // starts the span: with 4 steps, sample 9 is reported as point 3.
        if (glm::dot(glm::normalize(b - a), glm::normalize(c - b)) < kSharpestTurn)
            return "the path turns back too sharply (over 120 degrees) near point " +
                   std::to_string(s.smooth ? i / std::size_t(s.steps) + 1 : i + 1);
    }
    const std::size_t rings = m + (s.loop ? 1 : 0);
    const std::size_t around = profile_of(s, 0).size();
    // Two triangles per profile point between neighbouring rings, plus an allowance for two caps
    // that is counted even when there are none. An open path of 12 points with a 16-sided profile
    // gives 2 * 16 * 11 + 32 = 384.
    const std::size_t triangles = 2 * around * (rings - 1) + 2 * around;
    if (triangles > std::size_t(kMaxShapeTriangles))
        return "would make " + std::to_string(triangles) + " triangles, at most " +
               std::to_string(kMaxShapeTriangles) + " (fewer points, steps or segments)";
    if (triangles_out) *triangles_out = int(triangles);
    return "";
}

// Expects a path that passes check_sweep: neighbouring points that coincide would put zeros into
// the divisions and normalisations below.
Mesh make_sweep(const SweepShape& s, int lod) {
    std::vector<glm::vec3> path = sweep_path(s, lod);
    if (s.loop) path.push_back(path.front());  // the seam ring, with its own texture v
    const std::size_t n = path.size();
    // Tangents halfway between the segments; frames carried along without twisting.
    std::vector<glm::vec3> tangent(n), up(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The first and last rings of a loop lie on the same point, so both use the last segment
        // as incoming and the first as outgoing, and get the same tangent.
        const bool wrap = s.loop && (i == 0 || i + 1 == n);
        const glm::vec3 in = i > 0  ? path[i] - path[i - 1]
                             : wrap ? path[n - 1] - path[n - 2]
                                    : glm::vec3(0);
        const glm::vec3 out = i + 1 < n ? path[i + 1] - path[i]
                              : wrap    ? path[1] - path[0]
                                        : glm::vec3(0);
        // Adding unit directions halves the angle whatever the segments' lengths. At an open end
        // the missing side adds zero, leaving the direction of the only segment.
        const glm::vec3 sum = (glm::length(in) > 0 ? glm::normalize(in) : glm::vec3(0)) +
                              (glm::length(out) > 0 ? glm::normalize(out) : glm::vec3(0));
        tangent[i] = glm::normalize(sum);
    }
    glm::vec3 ref(0, 1, 0);
    // Within about 8 degrees of vertical, almost nothing of the y axis would remain after removing
    // its part along the tangent, so z takes over.
    if (std::abs(glm::dot(ref, tangent[0])) > 0.99f) ref = {0, 0, 1};
    up[0] = glm::normalize(ref - tangent[0] * glm::dot(ref, tangent[0]));
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const glm::vec3 v1 = path[i + 1] - path[i];
        const float c1 = glm::dot(v1, v1);
        // First reflection, in the plane midway between the two points. The second, below, takes
        // the reflected tangent onto the next ring's tangent, and applying both to `up` carries it
        // along without twist.
        const glm::vec3 rl = up[i] - (2.0f / c1) * glm::dot(v1, up[i]) * v1;
        const glm::vec3 tl = tangent[i] - (2.0f / c1) * glm::dot(v1, tangent[i]) * v1;
        const glm::vec3 v2 = tangent[i + 1] - tl;
        const float c2 = glm::dot(v2, v2);
        // When the reflected tangent already matches the next one, the second reflection has no
        // direction and would divide by nearly zero.
        up[i + 1] = c2 < 1e-12f ? rl : rl - (2.0f / c2) * glm::dot(v2, rl) * v2;
        // Rounding errors would add up from ring to ring, so `up` is made perpendicular and unit
        // length again each time.
        up[i + 1] =
            glm::normalize(up[i + 1] - tangent[i + 1] * glm::dot(up[i + 1], tangent[i + 1]));
    }
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + glm::length(path[i] - path[i - 1]);
    if (s.loop) {
        // The frame comes back turned about the tangent: undo that a little at every ring.
        const glm::vec3 t = tangent[0];
        // Signed angle that turns the last `up` onto the first. Each ring takes a share by
        // distance: with 30 degrees left over, the ring halfway round turns by 15.
        const float twist =
            std::atan2(glm::dot(glm::cross(up[n - 1], up[0]), t), glm::dot(up[n - 1], up[0]));
        for (std::size_t i = 0; i < n; ++i)
            up[i] = rotate_about(up[i], tangent[i], twist * along[i] / along[n - 1]);
        // An exact copy, so that rounding cannot open a crack at the seam.
        up[n - 1] = up[0];
    }

    const Loop2 profile = profile_of(s, lod);
    const std::vector<EdgeVertex> ev = edge_vertices(profile, true, 50.0f);
    Mesh m;
    MeshBuilder b(m);
    const uint32_t first = b.next_index();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 t = tangent[i], u = up[i], side = glm::cross(u, t);
        // Stretched across the bend, so the pieces on both sides keep their thickness.
        glm::vec3 bend(0);
        float stretch = 1;
        const bool inner = s.loop || (i > 0 && i + 1 < n);
        if (inner) {
            const glm::vec3 in =
                glm::normalize(path[i > 0 ? i : n - 1] - path[i > 0 ? i - 1 : n - 2]);
            const glm::vec3 d =
                glm::normalize(path[i + 1 < n ? i + 1 : 1] - path[i + 1 < n ? i : 0]) - in;
            // The change of direction points to the inside of the bend. On a straight run it has
            // no usable direction, so `bend` stays zero and the ring is not stretched.
            if (glm::length(d) > 1e-5f) {
                bend = glm::normalize(d - t * glm::dot(d, t));
                // The dot product is the cosine of half the turn: a 90 degree bend gives 1 / 0.707
                // = 1.41. The floor limits the stretch to 4.
                stretch = 1.0f / std::max(glm::dot(t, in), 0.25f);
            }
        }
        for (const EdgeVertex& e : ev) {
            glm::vec3 o = side * e.p.x + u * e.p.y;
            glm::vec3 nn = side * e.n.x + u * e.n.y;
            o += bend * glm::dot(o, bend) * (stretch - 1);
            // Normals scale by the inverse of the stretch, which keeps them perpendicular to the
            // stretched surface; their length is not restored here.
            nn += bend * glm::dot(nn, bend) * (1.0f / stretch - 1);
            b.vertex(path[i] + o, nn, {e.s, along[i]});
        }
    }
    b.grid(first, int(n), int(ev.size()));
    if (s.caps && !s.loop) {
        const std::vector<uint32_t> tris = fill_loops({profile});
        for (const bool end : {false, true}) {
            const std::size_t i = end ? n - 1 : 0;
            const glm::vec3 t = tangent[i], u = up[i], side = glm::cross(u, t);
            const uint32_t base = b.next_index();
            // Caps have their own vertices because their normals run along the path, unlike the
            // tube's at the same places.
            for (glm::vec2 p : profile)
                b.vertex(path[i] + side * p.x + u * p.y, end ? t : -t, p + glm::vec2(0.5f));
            for (std::size_t k = 0; k + 2 < tris.size(); k += 3) {
                // The profile runs counter-clockwise seen from beyond the end, so the start cap
                // swaps two corners to face outwards too.
                if (end)
                    b.triangle(base + tris[k], base + tris[k + 1], base + tris[k + 2]);
                else
                    b.triangle(base + tris[k], base + tris[k + 2], base + tris[k + 1]);
            }
        }
    }
    return m;
}

}  // namespace engine
