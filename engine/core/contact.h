// What a component hears about contacts between colliders: the other object, and for
// collisions of bodies the relative velocity (its length is the impact speed) and the point.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/handle.h"

namespace engine {

class Object;

enum class ContactPhase { Enter, Stay, Exit };

struct Collision {
    ObjectId other;                      // the object carrying the other collider
    glm::vec3 relative_velocity{0.0f};   // m/s: the other body's velocity relative to ours
    glm::vec3 point{0.0f};               // world position of the first contact point
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, pointing from the other body towards ours

    // Metres per second at the moment of contact.
    float impact_speed() const { return glm::length(relative_velocity); }
    Object* other_object() const;
};

}  // namespace engine
