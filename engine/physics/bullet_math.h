// Conversions between the engine's glm types and Bullet's, and the world pose of an object.
// Internal to engine/physics; Bullet's types are only named here, defined in the .cpp files.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class btQuaternion;
class btTransform;
class btVector3;

namespace engine {
class Object;
}

namespace engine::phys {

btVector3 to_bt(glm::vec3 v);
glm::vec3 to_glm(const btVector3& v);
btQuaternion to_bt(glm::quat q);
glm::quat to_glm(const btQuaternion& q);
// A rigid transform: rotation, then translation by `p` (m).
btTransform to_bt(glm::vec3 p, glm::quat q);

// Where an object stands in the world: position (m), rotation and accumulated scale.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    // Bitwise on purpose: an object nobody touched gives the very same numbers.
    bool same(const Pose& o) const {
        return position == o.position && rotation == o.rotation && scale == o.scale;
    }
    // `local` (in this pose's unscaled frame) taken to world space.
    glm::vec3 apply(glm::vec3 local) const { return position + rotation * local; }
};

Pose pose_of(const Object& o);

}  // namespace engine::phys
