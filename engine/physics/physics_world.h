// PhysicsWorld: the engine's physics on Bullet. Colliders, bodies and character controllers
// are components that register here; each fixed step simulates and reports contacts.
#pragma once

#include <memory>

namespace engine {

class Engine;

class PhysicsWorld {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of `seconds` (the engine passes 0.02): simulate, then report contacts.
    void step(float seconds);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
