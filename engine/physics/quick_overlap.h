// quick_overlap: whether two spheres, capsules or boxes overlap, told in closed form where the
// answer is clear, so that a trigger's pair test need not run Bullet's general one. Internal
// to engine/physics.
#pragma once

#include <vector>

class btCollisionObject;

namespace engine::phys {

enum class Overlap { Apart, Touching, Unsure };

// Bullet's pair test of `a` against `b`, where it is beyond doubt: spheres, capsules and boxes
// (but not two capsules), or one of them against a body's compound of them of which at most
// one child overlaps. Touching fills `parts` as the pair test would (the compound child's index, -1 for
// a plain shape); Unsure, within a hair of touching or any other shapes, leaves the question
// to Bullet.
Overlap quick_overlap(const btCollisionObject& a, const btCollisionObject& b,
                      std::vector<int>& parts);

}  // namespace engine::phys
