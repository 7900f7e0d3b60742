// glm <-> Bullet conversions; kept out of line so that headers never need Bullet's.
#include "engine/physics/bullet_math.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/object.h"

namespace engine::phys {

btVector3 to_bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion to_bt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat to_glm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
btTransform to_bt(glm::vec3 p, glm::quat q) {
    return btTransform(to_bt(q), to_bt(p));
}

Pose pose_of(const Object& o) {
    return {o.position(), o.rotation(), o.lossy_scale()};
}

}  // namespace engine::phys
