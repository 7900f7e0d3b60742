// PhysicsWorld on Bullet (to be filled in).
#include "engine/physics/physics_world.h"

namespace engine {

struct PhysicsWorld::Impl {};

PhysicsWorld::PhysicsWorld(Engine&) : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) {}

}  // namespace engine
