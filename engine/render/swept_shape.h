// Sweeps: a profile (circle, rectangle, rounded rectangle) carried along a path of points,
// straight between them or on a Catmull-Rom curve through them, optionally closed into a loop:
// rails, pipes, slide chutes, handles, leashes, garlands.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/mesh.h"
#include "engine/render/shape_description.h"

namespace engine {

// The path's points at a level of detail (the curve sampled; the given points always among
// them).
std::vector<glm::vec3> sweep_path(const SweepShape& s, int lod);

// "" when the path can be swept, else why not; `triangles` gets the finest level's count.
std::string check_sweep(const SweepShape& s, int* triangles = nullptr);
Mesh make_sweep(const SweepShape& s, int lod);

}  // namespace engine
