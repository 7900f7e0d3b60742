// Flat outlines and profiles for the shape generators: arcs that always pass the extreme
// points, rounded corners, offsets, crossing checks, ear-clipped fills and the normals of a
// polyline with creases where it turns sharply. Outlines run counter-clockwise (the solid on
// the left, outward normals on the right).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

using Loop2 = std::vector<glm::vec2>;

constexpr float kShapePi = 3.14159265358979f;

// Levels of detail of a step count: `finest` at level 0, then fewer, never below `least`;
// with `multiple` every count is a multiple of it (round shapes keep their four extremes).
int lod_steps(int finest, int lod, int least, int multiple = 1);

// Appends points of the arc about `centre` from angle a0 to a1 (radians, either way) about
// `steps` of them, the end included, the start only with `with_start`; the angles that are
// multiples of 90 degrees inside it are always among them, so the arc keeps its extremes.
void append_arc(Loop2& out, glm::vec2 centre, float radius, float a0, float a1, int steps,
                bool with_start);

// Twice the signed area: positive for a counter-clockwise loop.
float signed_area2(const Loop2& loop);

// Drops points that repeat their predecessor (closed: the last against the first too) and
// points lying on the line between their neighbours.
Loop2 drop_redundant(const Loop2& loop, bool closed);

// Each point marked a corner replaced by an arc of `radius` (less where the edges beside it
// are too short), a right angle taking `steps` segments; the points of curves stay as they are.
Loop2 round_corners(const Loop2& loop, const std::vector<bool>& corner, float radius, int steps);

// Per point, the offset direction that moves both edges beside it by one unit along their
// outward normals (long at sharp corners).
std::vector<glm::vec2> miter_directions(const Loop2& loop);

// "" when the loops are all usable together (edges of some length, none crossing another),
// else what is wrong, naming the point numbers from 1.
std::string loops_fault(const std::vector<Loop2>& loops, bool closed);

// Triangles filling a counter-clockwise loop with optional clockwise holes inside it, as
// indices into the loops' points numbered one loop after another.
std::vector<uint32_t> fill_loops(const std::vector<Loop2>& loops);

// One drawn vertex of a polyline: where, its outward unit normal, its length along the line.
struct EdgeVertex {
    glm::vec2 p, n;
    float s;
    uint32_t point;  // which point of the polyline
};
// The vertices a wall along the polyline needs: one per point where it bends gently, two
// (each with its own edge's normal) where it turns more than `crease_degrees` or `sharp`
// marks it. A closed polyline ends with its first point again (s the full length), so the
// wall goes round and its texture seam has vertices of its own.
std::vector<EdgeVertex> edge_vertices(const Loop2& line, bool closed, float crease_degrees,
                                      const std::vector<bool>* sharp = nullptr);

}  // namespace engine
