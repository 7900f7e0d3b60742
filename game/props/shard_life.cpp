#include "game/props/shard_life.h"

#include "engine/engine.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

namespace {
void strip(engine::Object& o) {
    // Only pieces that moved on their own lose their collider; the copy's other parts keep
    // whatever they have.
    if (auto* body = o.get_component<engine::Rigidbody>()) {
        o.world().destroy(*body);
        if (auto* mesh = o.get_component<engine::MeshCollider>()) o.world().destroy(*mesh);
    }
    for (engine::Object* child : o.children())
        strip(*child);
}
}  // namespace

void ShardLife::bind(engine::ClassBinder<ShardLife>& b) {
    b.field("lifetime", &ShardLife::lifetime)
        .field("physicsSeconds", &ShardLife::physicsSeconds)
        .method("zastavitFyziku", &ShardLife::zastavitFyziku)
        .method("odstranit", &ShardLife::odstranit);
}

void ShardLife::run() {
    invoke("zastavitFyziku", physicsSeconds);
    invoke("odstranit", lifetime);
}

void ShardLife::zastavitFyziku() {
    strip(object());
}

void ShardLife::odstranit() {
    object().destroy();
}

}  // namespace game
