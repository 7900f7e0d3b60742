// ContactScan: finds what touches at the end of a physics step, from Bullet's manifolds for
// bodies, a fresh pair test of every trigger's ghost, and a short-range test around each
// character controller, and reports it to the contact tracker. Internal to engine/physics.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

class btCollisionObject;
class btCollisionWorld;
class btManifoldPoint;

namespace engine::phys {

struct Body;
class ContactTracker;

class ContactScan {
  public:
    // Forgets the samples of the previous step.
    void begin_step() { samples_.clear(); }
    // Called by Bullet for every new contact point, before the solver changes any velocity:
    // what the pair's enter reports as its impact.
    void contact_added(const btCollisionObject* a, const btCollisionObject* b,
                       const btManifoldPoint& p);

    // Every pair of bodies with contact points in Bullet's manifolds.
    void collect_collisions(btCollisionWorld& world, ContactTracker& tracker) const;
    // Each trigger's broadphase neighbours, tested afresh (stale points never keep a trigger
    // pair alive).
    void collect_triggers(btCollisionWorld& world, const std::vector<Body*>& triggers,
                          ContactTracker& tracker) const;
    // Solid colliders within `reach` (m) of a controller's capsule.
    void collect_controller(btCollisionWorld& world, Body& controller, float reach,
                            ContactTracker& tracker) const;

  private:
    struct Sample {
        const btCollisionObject* a;
        const btCollisionObject* b;
        glm::vec3 velocity_a, velocity_b;
    };
    const Sample* sample(const btCollisionObject* a, const btCollisionObject* b) const;

    std::vector<Sample> samples_;
};

}  // namespace engine::phys
