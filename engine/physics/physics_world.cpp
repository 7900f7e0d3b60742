// PhysicsWorld: the engine's face of the Bullet scene.
#include "engine/physics/physics_world.h"

#include "engine/physics/bullet_scene.h"

namespace engine {

// Owns the BulletScene for its whole lifetime and forwards every call to it with the arguments and
// results unchanged. No state besides the scene is kept here, so behaviour changes belong in the
// scene, and a new query needs a forwarding method here.
PhysicsWorld::PhysicsWorld(Engine& engine) : scene_(std::make_unique<phys::BulletScene>(engine)) {}
// Defaulted here, where BulletScene is a complete type: unique_ptr needs that to delete it, and
// the header only forward-declares the class.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float seconds) {
    scene_->step(seconds);
}
glm::vec3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}
void PhysicsWorld::set_gravity(glm::vec3 g) {
    scene_->set_gravity(g);
}

bool PhysicsWorld::line_cast(glm::vec3 from, glm::vec3 to, RaycastHit& hit, uint32_t layer_mask,
                             bool hit_triggers, bool static_only) {
    return scene_->line_cast(from, to, hit, layer_mask, hit_triggers, static_only);
}

bool PhysicsWorld::sphere_cast(glm::vec3 from, glm::vec3 to, float radius, RaycastHit& hit,
                               uint32_t layer_mask, bool static_only) {
    return scene_->sphere_cast(from, to, radius, hit, layer_mask, static_only);
}

bool PhysicsWorld::static_bounds(glm::vec3& lo, glm::vec3& hi) const {
    return scene_->static_bounds(lo, hi);
}

bool PhysicsWorld::teleport(Object& object, glm::vec3 position) {
    return scene_->teleport(object, position);
}

void PhysicsWorld::mute_contacts() {
    scene_->mute_contacts();
}

std::size_t PhysicsWorld::contact_count() const {
    return scene_->contact_count();
}
std::size_t PhysicsWorld::body_count() const {
    return scene_->body_count();
}

}  // namespace engine
