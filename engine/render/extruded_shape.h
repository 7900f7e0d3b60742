// Extrusions: a flat outline in XY (a star, a heart, a bone, a polygon, a rectangle, a
// picture frame with its opening, or the scene's own points) given depth along Z, centred,
// its corners optionally rounded and its front and back edges rounded off by a bevel.
#pragma once

#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/outline_2d.h"
#include "engine/render/shape_description.h"

namespace engine {

// The outline at a level of detail: the outside counter-clockwise first, then any opening
// clockwise.
std::vector<Loop2> extrude_outline(const ExtrudeShape& s, int lod);

// "" when the outline can be extruded with its bevel, else why not; `triangles` gets the
// finest level's count.
std::string check_extrude(const ExtrudeShape& s, int* triangles = nullptr);
Mesh make_extrusion(const ExtrudeShape& s, int lod);

}  // namespace engine
