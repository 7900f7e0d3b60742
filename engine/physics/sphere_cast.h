// cast_sphere: the first solid collider a moving sphere meets, for PhysicsWorld::sphere_cast.
// Internal to engine/physics.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/physics_world.h"

class btCollisionWorld;

namespace engine::phys {

// The first solid (non-trigger) collider on a layer of `layer_mask` that a sphere of `radius`
// meets going from `from` to `to` (world, m); with `static_only` only colliders without a body.
// Fills `hit` only when there is one.
bool cast_sphere(btCollisionWorld& world, glm::vec3 from, glm::vec3 to, float radius,
                 RaycastHit& hit, uint32_t layer_mask, bool static_only);

}  // namespace engine::phys
