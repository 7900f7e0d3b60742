// ContactTracker: turns "these two touch in this step" reports into enter, stay and exit per
// pair, and delivers them to both sides' objects by handle. Internal to engine/physics.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/contact.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

namespace engine::phys {

// Who hears about one side of a contact: the collider's object, and the object of the body it
// moves with when that is another one (null otherwise).
struct Side {
    ObjectId object;
    ObjectId owner;
};

// Where a pair touches: point (world, m), unit normal from b towards a, and each side's
// velocity at the point (m/s).
struct ContactInfo {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 velocity_a{0.0f};
    glm::vec3 velocity_b{0.0f};
};

class ContactTracker {
  public:
    explicit ContactTracker(World& world) : world_(world) {}

    // Physics step `step` (1, 2, ...) starts: touches belong to it until end_step(). Touches
    // reported between steps (a controller's move) belong to the next one.
    void begin_step(uint32_t step);
    // Ends the step: a stay for every pair touching again, an exit for every pair that is not.
    void end_step();

    // Trigger pair of colliders `key_a` and `key_b` overlaps.
    void trigger_touch(uint64_t key_a, const Side& a, uint64_t key_b, const Side& b);
    // Collision pair of bodies `key_a` and `key_b` touches. The first touch decides the
    // velocities that the enter reports; later ones refresh what the stays report.
    void collision_touch(uint64_t key_a, const Side& a, uint64_t key_b, const Side& b,
                         const ContactInfo& info);
    // The collision pair touches again just as it did when last reported (both bodies asleep
    // or fixed, and still: Bullet left its points alone). False, and nothing done, unless the
    // pair is known and was last reported at rest too.
    bool collision_again(uint64_t key_a, uint64_t key_b);
    // A collider (its trigger pairs) or a body (its collision pairs) leaves or jumps: its
    // pairs exit now.
    void end_collider(uint64_t key);
    void end_body(uint64_t key);

    // Delivers what is queued; handlers may queue more, which goes out in the same call.
    void dispatch();
    // From now on nothing is delivered (the world is going: nobody should hear its objects go).
    void mute() { muted_ = true; }
    bool dispatching() const { return dispatching_; }

    // Pairs touching now, trigger and collision pairs together.
    std::size_t count() const { return triggers_.size() + collisions_.size(); }

  private:
    using Key = std::pair<uint64_t, uint64_t>;
    // Whether each side's object and the object of the body it moves with have a component
    // that hears stays, as learnt at Object::structure_clock() `clock`: a pair at rest stays
    // every step, its objects' components mostly never change.
    struct Ears {
        uint64_t clock = ~uint64_t(0);
        bool a = false, a_owner = false, b = false, b_owner = false;
    };
    struct TriggerPair {
        Side a, b;
        uint32_t seen = 0, entered = 0;
        Ears ears;
    };
    struct CollisionPair {
        Side a, b;
        ContactInfo info;
        uint32_t seen = 0, entered = 0;
        Ears ears;
    };
    struct Event {
        bool trigger;
        ContactPhase phase;
        ObjectId target;
        ObjectId other;
        Collision collision;
    };

    uint32_t stamp() const { return in_step_ ? step_ : step_ + 1; }
    void queue_trigger(TriggerPair& p, ContactPhase phase);
    void queue_collision(CollisionPair& p, ContactPhase phase);
    // An enter or exit for `self`'s object and its body's object.
    void queue_side(const Side& self, const Side& other, ContactPhase phase, bool trigger,
                    const Collision& c);
    // The pair's ears, learnt afresh when an object anywhere gained or lost a component.
    const Ears& ears(Ears& e, const Side& a, const Side& b, bool trigger) const;
    void queue_trigger_stay(const Side& self, const Side& other, bool ear, bool owner_ear);

    // Trigger events go out per pair of objects, not per pair of colliders: an object with a
    // solid shape and a trigger of its own enters a zone once. Counts the live collider pairs
    // behind each (hearing object, other object) and the step of its latest stay.
    struct Heard {
        int pairs = 0;
        uint32_t stay_step = 0;
    };
    using HeardKey = std::array<uint32_t, 6>;
    static HeardKey heard_key(ObjectId self, ObjectId other) {
        return {self.index,  uint32_t(self.world) << 16 | self.epoch,   self.gen,
                other.index, uint32_t(other.world) << 16 | other.epoch, other.gen};
    }
    bool hear_trigger(ObjectId self, ObjectId other, ContactPhase phase);

    World& world_;
    std::map<HeardKey, Heard> heard_;
    uint32_t step_ = 0;
    bool in_step_ = false;
    std::map<Key, TriggerPair> triggers_;
    std::map<Key, CollisionPair> collisions_;
    std::vector<Event> queue_;
    bool dispatching_ = false;
    bool muted_ = false;
};

}  // namespace engine::phys
