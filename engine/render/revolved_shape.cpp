// Revolving profiles. Normals come from the profile: smooth across gentle bends, split at
// creases; a pole (a point on the axis) faces straight along the axis when the profile meets
// it nearly flat, as a dome does, and keeps its slope at a cone's tip.
#include "engine/render/revolved_shape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/mesh_builder.h"
#include "engine/render/outline_2d.h"

namespace engine {

namespace {

// The profile closed through the axis: its area says which side the solid is on.
Loop2 closed_profile(const std::vector<glm::vec2>& pts) {
    Loop2 loop;
    if (pts.front().x > 0) loop.push_back({0, pts.front().y});
    loop.insert(loop.end(), pts.begin(), pts.end());
    if (pts.back().x > 0) loop.push_back({0, pts.back().y});
    return loop;
}

int around_of(int segments, int lod) {
    return lod_steps(segments, lod, 8, 4);
}

// Angles from a0 to a1 (radians, rising) in about `steps` steps, 0 among them when inside: the
// widest point of a ball keeps its ring.
std::vector<float> arc_angles(float a0, float a1, int steps) {
    Loop2 pts;
    append_arc(pts, {0, 0}, 1.0f, a0, a1, steps, true);
    std::vector<float> out;
    for (glm::vec2 p : pts)
        out.push_back(std::atan2(p.y, p.x));
    out.front() = a0;
    out.back() = a1;
    return out;
}

// Rings from profile points with known normals, v accumulated along the way.
void add_ring(std::vector<RevolveRing>& rings, glm::vec2 p, glm::vec2 n) {
    const float v = rings.empty() ? 0.0f : rings.back().v + glm::length(p - rings.back().p);
    if (!rings.empty() && glm::length(p - rings.back().p) < 1e-7f && rings.back().n == n) return;
    rings.push_back({p, glm::normalize(n), v});
}

}  // namespace

Mesh revolve(const std::vector<RevolveRing>& profile, int around, bool cap_first, bool cap_last) {
    // Arcs that start on the axis land a rounding error beside it.
    std::vector<RevolveRing> rings = profile;
    for (RevolveRing& r : rings)
        if (r.p.x < 1e-6f) r.p.x = 0;
    Mesh m;
    MeshBuilder b(m);
    float widest = 0;
    for (const RevolveRing& r : rings)
        widest = std::max(widest, r.p.x);
    const float round = 2.0f * kShapePi * widest;  // metres of u once round
    const uint32_t first = b.next_index();
    for (const RevolveRing& r : rings) {
        const bool pole = r.p.x <= 0.0f;
        for (int j = 0; j <= around; ++j) {
            // A pole's vertices stand in the middle of their slice (the triangle there uses
            // only that one), so a cone's tip shades like the faces meeting at it.
            const float a = pole ? float(j) + 0.5f : float(j == around ? 0 : j);
            const float theta = 2.0f * kShapePi * a / float(around);
            const float s = std::sin(theta), c = std::cos(theta);
            const float u =
                round * std::min(1.0f, (pole ? float(j) + 0.5f : float(j)) / float(around));
            b.vertex({r.p.x * s, r.p.y, r.p.x * c}, {r.n.x * s, r.n.y, r.n.x * c}, {u, r.v});
        }
    }
    b.grid(first, int(rings.size()), around + 1);
    auto disc = [&](const RevolveRing& r, bool up) {
        if (r.p.x <= 0.0f) return;
        const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
        const uint32_t centre = b.vertex({0, r.p.y, 0}, n, {widest, widest});
        for (int j = 0; j < around; ++j) {
            const float theta = 2.0f * kShapePi * float(j) / float(around);
            const glm::vec3 p(r.p.x * std::sin(theta), r.p.y, r.p.x * std::cos(theta));
            b.vertex(p, n, {p.x + widest, p.z + widest});
        }
        for (uint32_t j = 0; j < uint32_t(around); ++j) {
            const uint32_t p = centre + 1 + j, q = centre + 1 + (j + 1) % uint32_t(around);
            if (up)
                b.triangle(centre, p, q);
            else
                b.triangle(centre, q, p);
        }
    };
    if (cap_first) disc(rings.front(), false);
    if (cap_last) disc(rings.back(), true);
    return m;
}

std::string check_lathe(const LatheShape& s) {
    const Loop2 loop = closed_profile(s.points);
    if (std::abs(signed_area2(loop)) < 1e-8f)
        return "the profile encloses nothing (its points lie on the axis or on one line)";
    for (std::size_t i = 0; i + 1 < s.points.size(); ++i)
        if (glm::length(s.points[i + 1] - s.points[i]) < 1e-5f)
            return "points " + std::to_string(i + 1) + " and " + std::to_string(i + 2) +
                   " are the same";
    // With the end discs that close it: they must not cut the profile either.
    Loop2 line;
    const bool disc_first = s.cap_first && s.points.front().x > 0;
    if (disc_first) line.push_back({0, s.points.front().y});
    line.insert(line.end(), s.points.begin(), s.points.end());
    if (s.cap_last && s.points.back().x > 0) line.push_back({0, s.points.back().y});
    std::string why = loops_fault({line}, false);
    if (!why.empty())
        return "the profile " + why +
               (disc_first ? " (counting the axis below point 1 as point 1)" : "");
    return "";
}

Mesh make_lathe(const LatheShape& s, int lod) {
    std::vector<glm::vec2> pts = s.points;
    std::vector<bool> sharp = s.sharp;
    const bool reversed = signed_area2(closed_profile(pts)) < 0;
    if (reversed) {
        std::reverse(pts.begin(), pts.end());
        std::reverse(sharp.begin(), sharp.end());
    }
    std::vector<EdgeVertex> ev = edge_vertices(pts, false, s.crease, &sharp);
    // A pole the profile meets within the crease angle of flat is a dome's top.
    const float limit = std::cos(s.crease * kShapePi / 180.0f);
    if (ev.front().p.x <= 0 && glm::dot(ev.front().n, {0, -1}) >= limit) ev.front().n = {0, -1};
    if (ev.back().p.x <= 0 && glm::dot(ev.back().n, {0, 1}) >= limit) ev.back().n = {0, 1};
    std::vector<RevolveRing> rings;
    for (const EdgeVertex& e : ev)
        rings.push_back({e.p, e.n, e.s});
    const bool first = reversed ? s.cap_last : s.cap_first;
    const bool last = reversed ? s.cap_first : s.cap_last;
    return revolve(rings, around_of(s.segments, lod), first, last);
}

Mesh make_tapered_capsule(const TaperedCapsuleShape& s, int lod) {
    const int around = around_of(s.segments, lod);
    const glm::vec2 cb(0, -s.length * 0.5f + s.bottom), ct(0, s.length * 0.5f - s.top);
    // The cone between the balls touches both: its normal tilts by b0 from flat.
    const float b0 = std::asin(std::clamp((s.bottom - s.top) / (ct.y - cb.y), -1.0f, 1.0f));
    const int quarter = std::max(1, around / 4);
    auto steps = [&](float span) {
        return std::max(1, int(std::ceil(span / (kShapePi * 0.5f) * float(quarter) - 1e-3f)));
    };
    std::vector<RevolveRing> rings;
    const float half = kShapePi * 0.5f;
    for (float a : arc_angles(-half, b0, steps(b0 + half))) {
        const glm::vec2 n(std::cos(a), std::sin(a));
        add_ring(rings, cb + s.bottom * n, n);
    }
    for (float a : arc_angles(b0, half, steps(half - b0))) {
        const glm::vec2 n(std::cos(a), std::sin(a));
        add_ring(rings, ct + s.top * n, n);
    }
    return revolve(rings, around, false, false);
}

Mesh make_rounded_cylinder(const RoundedCylinderShape& s, int lod) {
    const int around = around_of(s.segments, lod);
    const float R = s.diameter * 0.5f, h = s.height * 0.5f, r = s.radius;
    std::vector<RevolveRing> rings;
    const glm::vec2 down(0, -1), up(0, 1), out(1, 0);
    add_ring(rings, {0, -h}, down);
    if (r <= 0) {
        add_ring(rings, {R, -h}, down);
        add_ring(rings, {R, -h}, out);
        add_ring(rings, {R, h}, out);
        add_ring(rings, {R, h}, up);
    } else {
        const int quarter = std::max(1, around / 8);
        const float half = kShapePi * 0.5f;
        for (float a : arc_angles(-half, 0, quarter))
            add_ring(rings, glm::vec2(R - r, -h + r) + r * glm::vec2(std::cos(a), std::sin(a)),
                     {std::cos(a), std::sin(a)});
        for (float a : arc_angles(0, half, quarter))
            add_ring(rings, glm::vec2(R - r, h - r) + r * glm::vec2(std::cos(a), std::sin(a)),
                     {std::cos(a), std::sin(a)});
    }
    add_ring(rings, {0, h}, up);
    // A rim as round as the cylinder is wide starts on the axis: one pole ring is enough.
    if (rings.size() > 2 && rings[1].p.x <= 1e-6f) rings.erase(rings.begin());
    if (rings.size() > 2 && rings[rings.size() - 2].p.x <= 1e-6f) rings.pop_back();
    return revolve(rings, around, false, false);
}

}  // namespace engine
