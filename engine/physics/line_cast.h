// cast_line: the first collider on a segment, for PhysicsWorld::line_cast. Internal to
// engine/physics.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/physics_world.h"

class btCollisionWorld;

namespace engine::phys {

// The first collider from `from` to `to` (world, m) on a layer of `layer_mask`; triggers only
// with `hit_triggers`. Fills `hit` only when there is one.
bool cast_line(btCollisionWorld& world, glm::vec3 from, glm::vec3 to, RaycastHit& hit,
               uint32_t layer_mask, bool hit_triggers);

}  // namespace engine::phys
