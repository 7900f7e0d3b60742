// ContactScan: finds what touches at the end of a physics step, from Bullet's manifolds for
// bodies, a fresh pair test of every trigger's ghost, and a short-range test around each
// character controller, and reports it to the contact tracker. Internal to engine/physics.
#pragma once

#include <cstdint>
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
    // pair alive) unless neither side has moved or changed shape since the last test.
    void collect_triggers(btCollisionWorld& world, const std::vector<Body*>& triggers,
                          ContactTracker& tracker, uint32_t step);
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

    // Where a trigger and one neighbour stood at their latest pair test, and what overlapped.
    struct Where {
        float frame[16];  // Bullet's transform, bitwise
        uint32_t shape_gen;
        bool operator==(const Where& o) const;
    };
    struct Tested {
        uint64_t trigger, other;  // body keys
        Where mine, theirs;
        std::vector<int> parts;  // compound children of the other that overlap (-1: its shape)
        uint32_t step;           // the latest step that saw this pair
    };
    static Where where(const Body& b);
    // The overlapping parts of `other`, from the last test while nothing moved, else afresh.
    const std::vector<int>& overlap(btCollisionWorld& world, Body& trigger, Body& other,
                                    uint32_t step);

    std::vector<Sample> samples_;
    std::vector<Tested> tested_;
};

}  // namespace engine::phys
