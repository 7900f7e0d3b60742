#include "game/props/movement.h"

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"

namespace game {

namespace {
constexpr float kWorldRise = 2.0f;  // m/s up the world
constexpr float kLocalRise = 1.0f;  // m/s up the parent's frame
}  // namespace

void movement::bind(engine::ClassBinder<movement>&) {}

void movement::update() {
    const float dt = services().time().delta();
    object().translate({0.0f, kWorldRise * dt, 0.0f});
    glm::vec3 p = object().local_position();
    p.y += kLocalRise * dt;
    object().set_local_position(p);
}

}  // namespace game
