// The rounded box: a box of the stated size whose edges are quarter cylinders and corners
// eighth spheres of the bevel radius, for sofas, cushions, beds and toy blocks.
#pragma once

#include "engine/render/mesh.h"
#include "engine/render/shape_description.h"

namespace engine {

Mesh make_rounded_box(const RoundedBoxShape& s, int lod);

}  // namespace engine
