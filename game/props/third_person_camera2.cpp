#include "game/props/third_person_camera2.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace game {

void ThirdPersonCamera2::bind(engine::ClassBinder<ThirdPersonCamera2>& b) {
    b.field("distanceAway", &ThirdPersonCamera2::distanceAway)
        .field("distanceUp", &ThirdPersonCamera2::distanceUp)
        .field("smooth", &ThirdPersonCamera2::smooth)
        .field("targetPosition", &ThirdPersonCamera2::targetPosition)
        .field("follow", &ThirdPersonCamera2::follow);
}

void ThirdPersonCamera2::start() {
    follow = engine::ObjectRef(world().find_with_tag("Player"));
    if (!follow) world().log(object().path() + ": ThirdPersonCamera2: no object tagged Player");
}

void ThirdPersonCamera2::late_update() {
    engine::Object* pet = follow.get();
    if (!pet) return;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    targetPosition = pet->position() + up * distanceUp - pet->forward() * distanceAway;
    const float t = std::clamp(services().time().delta() * smooth, 0.0f, 1.0f);
    object().set_position(glm::mix(object().position(), targetPosition, t));
    const glm::vec3 look = pet->position() - object().position();
    const float len = glm::length(look);
    if (len < 1e-5f) return;  // on top of the pet: no way to look
    const glm::vec3 dir = look / len;
    // Straight above or below, "up" cannot say where the top of the picture is: keep forward.
    const glm::vec3 top = std::abs(dir.y) > 0.9999f ? object().forward() : up;
    // Left-handed: the engine's cameras look along their +z.
    object().set_rotation(glm::quatLookAtLH(dir, top));
}

}  // namespace game
