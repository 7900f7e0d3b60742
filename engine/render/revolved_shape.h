// Surfaces of revolution: a (radius, height) profile turned about Y. The lathe of a scene's
// own profile (vases, lamps, bowls, baubles, tree cones, pots, cups) and the round toy shapes
// built on it, the tapered capsule (paws, snouts, tails) and the rounded cylinder.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/mesh.h"
#include "engine/render/shape_description.h"

namespace engine {

// One ring of a revolved shape: its profile point, the profile normal drawn there and its
// texture v (metres along the profile).
struct RevolveRing {
    glm::vec2 p, n;
    float v;
};

// Turns the rings (listed with the solid on their left) about Y in `around` steps; ends off
// the axis are closed by flat discs when asked. UVs: u metres round the widest ring, v the
// rings' own.
Mesh revolve(const std::vector<RevolveRing>& rings, int around, bool cap_first, bool cap_last);

// "" when the profile can be turned, else why not.
std::string check_lathe(const LatheShape& s);
Mesh make_lathe(const LatheShape& s, int lod);
Mesh make_tapered_capsule(const TaperedCapsuleShape& s, int lod);
Mesh make_rounded_cylinder(const RoundedCylinderShape& s, int lod);

}  // namespace engine
