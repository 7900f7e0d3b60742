// cast_line: the first collider on a segment, for PhysicsWorld::line_cast. Internal to
// engine/physics.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/physics_world.h"

class btCollisionObject;
class btCollisionWorld;

namespace engine::phys {

struct Member;

// What the casts share. Whether a cast looks at the body behind a broadphase entry: triggers
// only with `triggers`, bodies that move only without `static_only`.
bool cast_sees(const btCollisionObject* object, bool triggers, bool static_only);
// The collider a cast reached: part `part` of the body behind `object`
// (-1 for a body of one collider), or nullptr when its object's layer is not in `layers`.
const Member* cast_member(const btCollisionObject* object, int part, uint32_t layers);
// `hit` from a cast's closest result at `fraction` of the way from `from` to `to`.
void fill_hit(RaycastHit& hit, const Member& m, glm::vec3 point, glm::vec3 normal, float fraction,
              glm::vec3 from, glm::vec3 to);

// The first collider from `from` to `to` (world, m) on a layer of `layer_mask`; triggers only
// with `hit_triggers`; with `static_only` only colliders without a body. Fills `hit` only
// when there is one.
bool cast_line(btCollisionWorld& world, glm::vec3 from, glm::vec3 to, RaycastHit& hit,
               uint32_t layer_mask, bool hit_triggers, bool static_only = false);

}  // namespace engine::phys
