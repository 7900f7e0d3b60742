#include "game/props/shard_life.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

namespace {
void strip(engine::Object& o) {
    // Only pieces that moved on their own lose their collider; the copy's other parts keep
    // whatever they have.
    engine::for_each_in_tree(o, [](engine::Object& n) {
        if (auto* body = n.get_component<engine::Rigidbody>()) {
            n.world().destroy(*body);
            if (auto* mesh = n.get_component<engine::MeshCollider>()) n.world().destroy(*mesh);
        }
    });
}
}  // namespace

void ShardLife::bind(engine::ClassBinder<ShardLife>& b) {
    b.field("lifetime", &ShardLife::lifetime)
        .field("physicsSeconds", &ShardLife::physicsSeconds)
        .field("fadeSeconds", &ShardLife::fadeSeconds)
        .method("zastavitFyziku", &ShardLife::zastavitFyziku)
        .method("odstranit", &ShardLife::odstranit);
}

void ShardLife::run() {
    invoke("zastavitFyziku", physicsSeconds);
    invoke("odstranit", lifetime);
    started_ = services().time().time();
    pieces_.clear();
    for (engine::Object* piece : object().children())
        pieces_.emplace_back(piece->id(), piece->local_scale());
}

// Each piece shrinks where it lies (its own scale, not the copy's, which would pull them all
// towards the spot of the break).
void ShardLife::update() {
    if (started_ < 0.0 || fadeSeconds <= 0.0f) return;
    const float left = lifetime - float(services().time().time() - started_);
    if (left >= fadeSeconds) return;
    const float k = std::clamp(left / fadeSeconds, 0.0f, 1.0f);
    for (const auto& [id, scale] : pieces_)
        if (engine::Object* piece = engine::World::resolve(id)) piece->set_local_scale(scale * k);
}

void ShardLife::zastavitFyziku() {
    strip(object());
}

void ShardLife::odstranit() {
    object().destroy();
}

}  // namespace game
