#include "game/props/pohyblivy_objekty.h"

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

namespace game {

namespace {
// A steady push over the next physics step, not a kick: the furniture gives, it does not fly.
constexpr glm::vec3 kNudge{1.0f, 1.0f, 1.0f};  // N, world axes
}  // namespace

void pohyblivyObjekty::bind(engine::ClassBinder<pohyblivyObjekty>&) {}

void pohyblivyObjekty::on_collision_enter(const engine::Collision& c) {
    engine::Object* other = c.other_object();
    if (!other || !other->compare_tag("Player")) return;
    if (auto* body = object().get_component<engine::Rigidbody>())
        body->add_force(kNudge, engine::ForceMode::Force);
}

}  // namespace game
