#include "game/props/rotace_z.h"

#include "engine/core/object.h"

namespace game {

void rotace_z::bind(engine::ClassBinder<rotace_z>&) {}

void rotace_z::start() {
    // The quaternion's parts read as degrees, as the scenes were tuned with; not a conversion.
    const glm::quat q = object().rotation();
    object().set_rotation(engine::quat_from_euler({q.x, q.y, 0.0f}));
}

}  // namespace game
