// The superellipsoid: a shape filling the stated box that runs from an ellipsoid (round 1) to
// a box with soft edges (round near 0), for paws, snouts, cushions and toy bodies.
#pragma once

#include "engine/render/mesh.h"
#include "engine/render/shape_description.h"

namespace engine {

Mesh make_superellipsoid(const SuperellipsoidShape& s, int lod);

}  // namespace engine
