// 2D outline helpers. Fills are ear-clipped (outlines are small: tens to a thousand points);
// holes are first joined to the outline by a bridge to the nearest point that sees them.
#include "engine/render/outline_2d.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Positive when b points to the left of a (counter-clockwise), negative to the right. The
// convexity and inside tests below depend on this sign.
float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// A quarter turn clockwise: (1, 0) becomes (0, -1). Along a counter-clockwise loop this points
// away from the solid.
glm::vec2 right_of(glm::vec2 d) {
    return {d.y, -d.x};
}

// Whether segments ab and cd share any point (touching and overlapping included).
bool segments_meet(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    // Cross products grow with the square of the lengths, so the tolerance does too. The floor
    // keeps it above zero when both segments have no length.
    const float scale = std::max({glm::length(b - a), glm::length(d - c), 1e-6f});
    const float eps = 1e-6f * scale * scale;
    const float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    const float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    // A true crossing: each segment has its ends strictly on opposite sides of the other. Anything
    // within the tolerance falls through to the touching test.
    if (((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) &&
        ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps)))
        return true;
    // On the line and within the segment's box: touching.
    auto on = [&](float o, glm::vec2 p, glm::vec2 q, glm::vec2 r) {
        return std::abs(o) <= eps && r.x >= std::min(p.x, q.x) - 1e-6f &&
               r.x <= std::max(p.x, q.x) + 1e-6f && r.y >= std::min(p.y, q.y) - 1e-6f &&
               r.y <= std::max(p.y, q.y) + 1e-6f;
    };
    return on(d1, a, b, c) || on(d2, a, b, d) || on(d3, c, d, a) || on(d4, c, d, b);
}

// Expects a counter-clockwise triangle. The slightly negative tolerance counts points on an edge
// as inside, so fill_loops does not cut an ear whose border another point touches.
bool inside_triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float eps = -1e-9f;
    return cross(b - a, p - a) >= eps && cross(c - b, p - b) >= eps && cross(a - c, p - c) >= eps;
}

}  // namespace

// Levels past the last share get the same count as the last one.
int lod_steps(int finest, int lod, int least, int multiple) {
    auto snap = [&](int n) {
        // Raises to `least` first, then rounds up to the multiple: 19 with a multiple of 4 gives
        // 20.
        n = std::max(n, least);
        return multiple > 1 ? (n + multiple - 1) / multiple * multiple : n;
    };
    static constexpr float kShare[] = {1.0f, 0.6f, 0.35f};
    int count = snap(finest);
    for (int l = 1; l <= lod && l < int(std::size(kShare)); ++l) {
        const int fewer = snap(int(std::lround(float(finest) * kShare[l])));
        // Each level drops by at least one multiple until `least` stops it, even where rounding up
        // would hide the reduction. With finest 8 and least 4 in multiples of 4, level 1 has a
        // share of 5, which snaps back to 8, but the cap of 8 - 4 makes it 4.
        count = std::max(snap(least), std::min(fewer, count - std::max(multiple, 1)));
    }
    return count;
}

void append_arc(Loop2& out, glm::vec2 centre, float radius, float a0, float a1, int steps,
                bool with_start) {
    steps = std::max(steps, 1);
    const float span = a1 - a0, step = std::abs(span) / float(steps);
    std::vector<float> angles;
    for (int k = with_start ? 0 : 1; k <= steps; ++k)
        angles.push_back(a0 + span * float(k) / float(steps));
    // The quarter angles strictly inside the arc replace the samples nearest them.
    const float lo = std::min(a0, a1), hi = std::max(a0, a1);
    // Starts at the first quarter angle not below the arc's lower end and steps up to its upper
    // end, whichever way the arc runs.
    for (float q = std::ceil(lo / (kShapePi * 0.5f)) * kShapePi * 0.5f; q < hi;
         q += kShapePi * 0.5f) {
        if (q - lo < 1e-5f) continue;
        // A sample closer than 0.3 of a step gives way to the quarter angle, but the arc's own
        // ends stay. From 0 to 120 degrees in 3 steps, 80 is replaced by 90. From 0 to 180 in 3
        // steps, 60 and 120 are too far from 90, so the arc gains a point.
        std::erase_if(angles, [&](float a) {
            return std::abs(a - q) < step * 0.3f && std::abs(a - a1) > 1e-6f &&
                   !(with_start && std::abs(a - a0) < 1e-6f);
        });
        angles.push_back(q);
    }
    // The quarter angles were added at the back, so the list is put back into the arc's direction
    // of travel.
    if (span > 0)
        std::sort(angles.begin(), angles.end());
    else
        std::sort(angles.begin(), angles.end(), std::greater<>());
    for (float a : angles)
        out.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
}

float signed_area2(const Loop2& loop) {
    float a = 0;
    for (std::size_t i = 0; i < loop.size(); ++i)
        a += cross(loop[i], loop[(i + 1) % loop.size()]);
    return a;
}

Loop2 drop_redundant(const Loop2& loop, bool closed) {
    Loop2 pts = loop;
    bool changed = true;
    // Removing a point gives its neighbours new edges, so each removal restarts the scan. It stops
    // at two points, whatever they are.
    while (changed && pts.size() > 2) {
        changed = false;
        const std::size_t n = pts.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!closed && (i == 0 || i + 1 == n)) {
                // An open line keeps both its ends. When the last point repeats the one before,
                // the earlier one goes.
                if (i + 1 == n && glm::length(pts[i] - pts[i - 1]) < 1e-6f) {
                    pts.erase(pts.begin() + long(i - 1));
                    changed = true;
                    break;
                }
                continue;
            }
            const glm::vec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
            const glm::vec2 u = b - a, v = c - b;
            const bool repeat = glm::length(u) < 1e-6f;
            // The dot product must be positive, so a point where the line doubles back is kept
            // although its edges are parallel. loops_fault can then report it.
            const bool straight =
                std::abs(cross(u, v)) <= 1e-6f * glm::length(u) * glm::length(v) &&
                glm::dot(u, v) > 0;
            if (repeat || straight) {
                pts.erase(pts.begin() + long(i));
                changed = true;
                break;
            }
        }
    }
    return pts;
}

// `corner` needs an entry for each point, and neighbouring points must differ because the edges
// are normalised.
Loop2 round_corners(const Loop2& loop, const std::vector<bool>& corner, float radius, int steps) {
    if (radius <= 0 || loop.size() < 3) return loop;
    const std::size_t n = loop.size();
    Loop2 out;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = loop[(i + n - 1) % n], b = loop[i], c = loop[(i + 1) % n];
        const glm::vec2 d1 = glm::normalize(b - a), d2 = glm::normalize(c - b);
        // The change of direction, not the angle between the edges: 0 is straight on and pi a full
        // reversal. Near either end there is no useful arc, and the tangent below grows without
        // bound towards pi, so the point is kept.
        const float turn = std::acos(std::clamp(glm::dot(d1, d2), -1.0f, 1.0f));
        if (!corner[i] || turn < 1e-4f || turn > kShapePi - 1e-3f) {
            out.push_back(b);
            continue;
        }
        // Each corner may use at most half of its shorter edge, so the arcs at both ends of an
        // edge cannot overlap.
        const float room = 0.5f * std::min(glm::length(b - a), glm::length(c - b));
        // Distance from the corner to where the arc touches each edge. At a right angle, radius 2
        // needs 2; if the shorter edge is 3 long there is room for 1.5, and the radius shrinks to
        // 1.5.
        float t = radius * std::tan(turn * 0.5f);
        float r = radius;
        if (t > room) {
            t = room;
            r = room / std::tan(turn * 0.5f);
        }
        // The arc's centre lies on the side the path turns to, and the arc runs the same way
        // round, so dents are rounded as well as bulges.
        const bool left = cross(d1, d2) > 0;
        const glm::vec2 t1 = b - d1 * t;
        const glm::vec2 side(-d1.y, d1.x);
        const glm::vec2 centre = t1 + (left ? side : -side) * r;
        const glm::vec2 from = t1 - centre;
        const float a0 = std::atan2(from.y, from.x);
        // Segments in proportion to the turn: with 4 steps to a right angle, 45 degrees takes 2.
        // The small subtraction stops rounding error from adding one more.
        const int k = std::max(1, int(std::ceil(float(steps) * turn / (kShapePi * 0.5f) - 1e-3f)));
        append_arc(out, centre, r, a0, left ? a0 + turn : a0 - turn, k, true);
    }
    // Two arcs that each use half of an edge meet at its middle and both add that point, so
    // repeats are dropped here.
    return drop_redundant(out, true);
}

std::vector<glm::vec2> miter_directions(const Loop2& loop) {
    const std::size_t n = loop.size();
    std::vector<glm::vec2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = loop[(i + n - 1) % n], b = loop[i], c = loop[(i + 1) % n];
        const glm::vec2 n1 = right_of(glm::normalize(b - a)), n2 = right_of(glm::normalize(c - b));
        // With normals (0, -1) and (1, 0) the result is (1, -1), which moves both edges out by
        // one. The floor on the divisor limits the length to about 6.3 near a reversal, where it
        // would otherwise grow without bound.
        out[i] = (n1 + n2) / std::max(1.0f + glm::dot(n1, n2), 0.05f);
    }
    return out;
}

// Compares each edge with all later ones across all loops, so the cost grows with the square of
// the point count. Returns the first fault found.
std::string loops_fault(const std::vector<Loop2>& loops, bool closed) {
    struct Edge {
        std::size_t loop, i;
        glm::vec2 a, b;
    };
    std::vector<Edge> edges;
    for (std::size_t l = 0; l < loops.size(); ++l) {
        const Loop2& p = loops[l];
        const std::size_t count = closed ? p.size() : p.size() - 1;
        for (std::size_t i = 0; i < count; ++i) {
            const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
            if (glm::length(b - a) < 1e-5f)
                return "points " + std::to_string(i + 1) + " and " +
                       std::to_string((i + 1) % p.size() + 1) + " are the same";
            edges.push_back({l, i, a, b});
        }
    }
    for (std::size_t x = 0; x < edges.size(); ++x) {
        const Edge& e = edges[x];
        const std::size_t n = loops[e.loop].size();
        for (std::size_t y = x + 1; y < edges.size(); ++y) {
            const Edge& f = edges[y];
            const bool same = e.loop == f.loop;
            // Wraps by the point count. An open line has one edge fewer than points, so its first
            // and last edges never count as neighbours and are tested for meeting.
            const bool next = same && (f.i == (e.i + 1) % n);
            const bool prev = same && (e.i == (f.i + 1) % n);
            if (next || prev) {
                // Neighbours meet at their shared point; they must not fold back over each other.
                const Edge& first = next ? e : f;
                const Edge& second = next ? f : e;
                const glm::vec2 u = glm::normalize(first.b - first.a);
                const glm::vec2 v = glm::normalize(second.b - second.a);
                // True within about 0.8 degrees of a full reversal.
                if (glm::dot(u, v) < -0.9999f)
                    return "turns back on itself at point " + std::to_string((first.i + 1) % n + 1);
                continue;
            }
            if (segments_meet(e.a, e.b, f.a, f.b))
                return "crosses itself (the edges after points " + std::to_string(e.i + 1) +
                       " and " + std::to_string(f.i + 1) + ")";
        }
    }
    return "";
}

// Joins the holes into one polygon, then cuts ears until a triangle is left. The first loop must
// be the outline and hold points if there are holes.
std::vector<uint32_t> fill_loops(const std::vector<Loop2>& loops) {
    struct V {
        glm::vec2 p;
        // Kept with the position because bridging puts some points into the polygon twice, and
        // both copies must name the same original point.
        uint32_t index;
    };
    std::vector<V> poly;
    uint32_t base = 0;
    for (const glm::vec2& p : loops[0])
        poly.push_back({p, base++});
    // Holes joined to the outline by a bridge: from the hole's rightmost point to the nearest
    // outline point the bridge reaches without crossing an edge.
    for (std::size_t h = 1; h < loops.size(); ++h) {
        const Loop2& hole = loops[h];
        const uint32_t first = base;
        base += uint32_t(hole.size());
        std::size_t m = 0;
        for (std::size_t i = 1; i < hole.size(); ++i)
            if (hole[i].x > hole[m].x) m = i;
        const glm::vec2 from = hole[m];
        std::vector<std::size_t> order(poly.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return glm::length(poly[a].p - from) < glm::length(poly[b].p - from);
        });
        // If no candidate turns out clear, the nearest point is used.
        std::size_t bridge = order.front();
        for (std::size_t cand : order) {
            const glm::vec2 to = poly[cand].p;
            bool clear = true;
            auto blocked = [&](glm::vec2 a, glm::vec2 b) {
                // Edges that end at either end of the bridge meet it there by nature, so they do
                // not block. Positions are compared because earlier bridges left duplicate points.
                const bool shares = glm::length(a - to) < 1e-7f || glm::length(b - to) < 1e-7f ||
                                    glm::length(a - from) < 1e-7f || glm::length(b - from) < 1e-7f;
                return !shares && segments_meet(from, to, a, b);
            };
            for (std::size_t i = 0; i < poly.size() && clear; ++i)
                clear = !blocked(poly[i].p, poly[(i + 1) % poly.size()].p);
            for (std::size_t i = 0; i < hole.size() && clear; ++i)
                clear = !blocked(hole[i], hole[(i + 1) % hole.size()]);
            if (clear) {
                bridge = cand;
                break;
            }
        }
        // The new path runs to the bridge point, round the hole back to its starting point, over
        // the bridge again and on. The bridge is walked once each way and encloses nothing. A
        // square with a square hole becomes 4 + 4 + 2 = 10 points, enough for 8 triangles.
        std::vector<V> joined(poly.begin(), poly.begin() + long(bridge) + 1);
        for (std::size_t k = 0; k <= hole.size(); ++k) {
            const std::size_t i = (m + k) % hole.size();
            joined.push_back({hole[i], first + uint32_t(i)});
        }
        joined.push_back(poly[bridge]);
        joined.insert(joined.end(), poly.begin() + long(bridge) + 1, poly.end());
        poly = std::move(joined);
    }

    std::vector<uint32_t> out;
    std::vector<std::size_t> left(poly.size());
    std::iota(left.begin(), left.end(), 0);
    auto corner = [&](std::size_t k) { return poly[left[k % left.size()]].p; };
    while (left.size() > 3) {
        const std::size_t n = left.size();
        std::size_t ear = n;
        float best = -1;
        for (std::size_t k = 0; k < n; ++k) {
            const glm::vec2 a = corner(k + n - 1), b = corner(k), c = corner(k + 1);
            const float turn = cross(b - a, c - b);
            // Only left turns can be ears; dents and straight points are passed over.
            if (turn <= 1e-12f) continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                const glm::vec2 p = corner(j);
                // Skips the ear's own corners and their bridge duplicates, which would otherwise
                // count as inside and block the ear.
                if (glm::length(p - a) < 1e-7f || glm::length(p - b) < 1e-7f ||
                    glm::length(p - c) < 1e-7f)
                    continue;
                empty = !inside_triangle(p, a, b, c);
            }
            if (!empty) continue;
            // Of the ears, the fattest: fewer slivers.
            const float fat = turn / (glm::length(b - a) * glm::length(c - b) + 1e-12f);
            if (fat > best) {
                best = fat;
                ear = k;
            }
        }
        if (ear == n) ear = 0;  // nothing clean left (rounding): close up anyway
        const std::size_t a = left[(ear + n - 1) % n], b = left[ear], c = left[(ear + 1) % n];
        // A flat or inverted corner yields no triangle but is still removed, so each pass shortens
        // the polygon and the loop ends.
        if (cross(poly[b].p - poly[a].p, poly[c].p - poly[b].p) > 1e-12f)
            out.insert(out.end(), {poly[a].index, poly[b].index, poly[c].index});
        left.erase(left.begin() + long(ear));
    }
    if (left.size() == 3 &&
        cross(poly[left[1]].p - poly[left[0]].p, poly[left[2]].p - poly[left[1]].p) > 1e-12f)
        out.insert(out.end(), {poly[left[0]].index, poly[left[1]].index, poly[left[2]].index});
    return out;
}

std::vector<EdgeVertex> edge_vertices(const Loop2& line, bool closed, float crease_degrees,
                                      const std::vector<bool>* sharp) {
    // Neighbouring points must differ, since each edge is divided by its length.
    const std::size_t n = line.size();
    const std::size_t edges = closed ? n : n - 1;
    std::vector<glm::vec2> normal(edges);
    std::vector<float> length(edges);
    for (std::size_t i = 0; i < edges; ++i) {
        const glm::vec2 d = line[(i + 1) % n] - line[i];
        length[i] = glm::length(d);
        normal[i] = right_of(d / length[i]);
    }
    // Normals turn with their edges, so a dot product below this cosine means a sharper turn. At
    // 30 degrees the limit is about 0.87, and a 45 degree bend, at 0.71, gets two vertices.
    const float limit = std::cos(crease_degrees * kShapePi / 180.0f);
    std::vector<EdgeVertex> out;
    float s = 0;
    EdgeVertex closing{};
    for (std::size_t i = 0; i < n; ++i) {
        const bool has_in = closed || i > 0, has_out = closed || i + 1 < n;
        // The edge arriving at the point; at the first point of a closed line this wraps to the
        // last edge.
        const glm::vec2 in = has_in ? normal[(i + edges - 1) % edges] : glm::vec2(0);
        const glm::vec2 outn = has_out ? normal[i % edges] : glm::vec2(0);
        const uint32_t at = uint32_t(i);
        if (!has_in || !has_out) {
            out.push_back({line[i], has_in ? in : outn, s, at});
        } else if ((sharp && (*sharp)[i]) || glm::dot(in, outn) < limit) {
            // The arriving side of the first point belongs at the end of the wall, so it is held
            // back until the full length is known.
            if (closed && i == 0)
                closing = {line[i], in, 0, at};
            else
                out.push_back({line[i], in, s, at});
            out.push_back({line[i], outn, s, at});
        } else {
            out.push_back({line[i], glm::normalize(in + outn), s, at});
            if (closed && i == 0) closing = out.back();
        }
        if (i < edges) s += length[i];
    }
    // A closed unit square with sharp corners gives 1 + 3 × 2 + 1 = 8 vertices, with s running
    // from 0 to 4.
    if (closed) {
        closing.s = s;
        out.push_back(closing);
    }
    return out;
}

}  // namespace engine
