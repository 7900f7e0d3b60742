// ContactTracker: pair bookkeeping per physics step and delivery through the world's contact
// hooks. Pairs are keyed by collider or body keys and events carry handles, so a target that
// is gone by delivery time is skipped, never touched.
//
// Index: steps · touches · leaving · delivery
#include "engine/physics/contact_tracker.h"

#include "engine/core/class_db.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine::phys {

// ============================================================================================
// Steps
// ============================================================================================

void ContactTracker::begin_step(uint32_t step) {
    // Between steps stamp() already answers step_ + 1. A touch reported after step 4 is stamped 5,
    // so once step 5 begins it counts as seen and keeps its pair alive through that step's end.
    step_ = step;
    in_step_ = true;
}

void ContactTracker::end_step() {
    // Example: a pair first touched in step 7 has seen and entered at 7 and gets no stay. Touched
    // again in step 8, it gets one. Untouched in step 9, its seen of 8 is below 9, so it exits and
    // is forgotten.
    for (auto it = triggers_.begin(); it != triggers_.end();) {
        TriggerPair& p = it->second;
        if (p.seen >= step_) {
            if (p.entered != step_) queue_trigger(p, ContactPhase::Stay);
            ++it;
        } else {
            // Queued before the erase, because the event is built from the sides stored in the
            // pair.
            queue_trigger(p, ContactPhase::Exit);
            it = triggers_.erase(it);
        }
    }
    for (auto it = collisions_.begin(); it != collisions_.end();) {
        CollisionPair& p = it->second;
        if (p.seen >= step_) {
            if (p.entered != step_) queue_collision(p, ContactPhase::Stay);
            ++it;
        } else {
            queue_collision(p, ContactPhase::Exit);
            it = collisions_.erase(it);
        }
    }
    // From here stamp() points at the next step, so it may only be cleared once this step's
    // touches are all in.
    in_step_ = false;
}

// ============================================================================================
// Touches
// ============================================================================================

void ContactTracker::trigger_touch(uint64_t key_a, const Side& a, uint64_t key_b, const Side& b) {
    // The smaller key goes first, with its side alongside, so (9, 4) and (4, 9) share one entry.
    // The swapped call is already in order and goes no deeper.
    if (key_a > key_b) return trigger_touch(key_b, b, key_a, a);
    // A known pair only has its stamp refreshed. The sides recorded at the enter stay until the
    // exit, so both reach the same objects and the counts in heard_ balance.
    auto [it, fresh] = triggers_.try_emplace({key_a, key_b});
    TriggerPair& p = it->second;
    p.seen = stamp();
    if (!fresh) return;
    p.a = a;
    p.b = b;
    p.entered = p.seen;
    queue_trigger(p, ContactPhase::Enter);
}

void ContactTracker::collision_touch(uint64_t key_a, const Side& a, uint64_t key_b, const Side& b,
                                     const ContactInfo& info) {
    // Swapping the sides turns the contact round too: the normal must still run from b towards a,
    // and each velocity must stay with its own body. The point is the same for both.
    if (key_a > key_b) {
        ContactInfo flipped = info;
        flipped.normal = -info.normal;
        std::swap(flipped.velocity_a, flipped.velocity_b);
        return collision_touch(key_b, b, key_a, a, flipped);
    }
    auto [it, fresh] = collisions_.try_emplace({key_a, key_b});
    CollisionPair& p = it->second;
    const uint32_t now = stamp();
    if (!fresh) {
        // Several touches of one step (compound parts, a sweep and the step's own test):
        // the first of the step speaks for it.
        if (p.seen != now) p.info = info;
        // Set after the comparison above. The other way round every touch would look like a repeat
        // within the step and the stays would report stale contact data.
        p.seen = now;
        return;
    }
    p.a = a;
    p.b = b;
    p.info = info;
    p.seen = p.entered = now;
    queue_collision(p, ContactPhase::Enter);
}

bool ContactTracker::collision_again(uint64_t key_a, uint64_t key_b) {
    // Looked up in the same sorted order the touches store, and with find, so asking about an
    // unknown pair does not create one.
    auto it = collisions_.find(key_a < key_b ? Key{key_a, key_b} : Key{key_b, key_a});
    if (it == collisions_.end()) return false;
    // If the last report still had a speed, keeping it would repeat that speed in every stay while
    // the bodies rest. Returning false makes the scan read the contact again and store the
    // velocities of now.
    const ContactInfo& info = it->second.info;
    if (info.velocity_a != glm::vec3(0.0f) || info.velocity_b != glm::vec3(0.0f)) return false;
    it->second.seen = stamp();
    return true;
}

// ============================================================================================
// Leaving
// ============================================================================================

void ContactTracker::end_collider(uint64_t key) {
    // The key can be either half of a pair and the map is sorted by the first half only, so every
    // pair is checked. A later touch finds no entry and enters afresh.
    for (auto it = triggers_.begin(); it != triggers_.end();) {
        if (it->first.first == key || it->first.second == key) {
            queue_trigger(it->second, ContactPhase::Exit);
            it = triggers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Collision pairs are keyed by body and trigger pairs by collider, so this leaves triggers_ alone.
void ContactTracker::end_body(uint64_t key) {
    for (auto it = collisions_.begin(); it != collisions_.end();) {
        if (it->first.first == key || it->first.second == key) {
            queue_collision(it->second, ContactPhase::Exit);
            it = collisions_.erase(it);
        } else {
            ++it;
        }
    }
}

// ============================================================================================
// Delivery
// ============================================================================================

bool ContactTracker::hear_trigger(ObjectId self, ObjectId other, ContactPhase phase) {
    // The key has a direction: what self hears about other is counted apart from what other hears
    // about self.
    const HeardKey key = heard_key(self, other);
    switch (phase) {
        case ContactPhase::Enter:
            // With two colliders of one object in the same zone, the enters count 1 and 2 and only
            // the first is heard. The exits count 1 and 0 and only the last is heard.
            return ++heard_[key].pairs == 1;
        case ContactPhase::Stay: {
            auto it = heard_.find(key);
            // Several collider pairs may stand behind the same two objects. The first to stay in a
            // step marks it, and the rest are silent until the next.
            if (it == heard_.end() || it->second.stay_step == step_) return false;
            it->second.stay_step = step_;
            return true;
        }
        case ContactPhase::Exit: {
            auto it = heard_.find(key);
            if (it == heard_.end()) return false;
            if (--it->second.pairs > 0) return false;
            heard_.erase(it);
            return true;
        }
    }
    return false;
}

namespace {
// Whether anything on the object would hear a stay: resting pairs make one every step.
bool hears_stay(const World& world, ObjectId id, bool trigger) {
    const Object* o = world.get(id);
    if (!o) return false;
    for (const Component* c : o->components()) {
        const ClassInfo& info = c->class_info();
        if (trigger ? info.has_trigger_stay : info.has_collision_stay) return true;
    }
    return false;
}
}  // namespace

void ContactTracker::queue_side(const Side& self, const Side& other, ContactPhase phase,
                                bool trigger, const Collision& c) {
    // Collisions skip the counting, being tracked per body already. For triggers hear_trigger
    // changes the count, so it must run exactly once per pair, hearer and phase.
    if (!trigger || hear_trigger(self.object, other.object, phase))
        queue_.push_back({trigger, phase, self.object, other.object, c});
    // The body's object hears about its child colliders too.
    if (self.owner.valid() && !(self.owner == self.object) &&
        (!trigger || hear_trigger(self.owner, other.object, phase)))
        queue_.push_back({trigger, phase, self.owner, other.object, c});
}

const ContactTracker::Ears& ContactTracker::ears(Ears& e, const Side& a, const Side& b,
                                                 bool trigger) const {
    const uint64_t clock = Object::structure_clock();
    // A new pair's clock is the largest 64-bit value, which makes its first stay look the answers
    // up.
    if (e.clock == clock) return e;
    auto owner_hears = [&](const Side& s) {
        return s.owner.valid() && !(s.owner == s.object) && hears_stay(world_, s.owner, trigger);
    };
    e.clock = clock;
    e.a = hears_stay(world_, a.object, trigger);
    e.a_owner = owner_hears(a);
    e.b = hears_stay(world_, b.object, trigger);
    e.b_owner = owner_hears(b);
    return e;
}

void ContactTracker::queue_trigger_stay(const Side& self, const Side& other, bool ear,
                                        bool owner_ear) {
    // The once-per-object bookkeeping still counts this step's stay, heard or not.
    if (hear_trigger(self.object, other.object, ContactPhase::Stay) && ear)
        queue_.push_back({true, ContactPhase::Stay, self.object, other.object, {}});
    if (self.owner.valid() && !(self.owner == self.object) &&
        hear_trigger(self.owner, other.object, ContactPhase::Stay) && owner_ear)
        queue_.push_back({true, ContactPhase::Stay, self.owner, other.object, {}});
}

void ContactTracker::queue_trigger(TriggerPair& p, ContactPhase phase) {
    if (phase == ContactPhase::Stay) {
        const Ears& e = ears(p.ears, p.a, p.b, true);
        queue_trigger_stay(p.a, p.b, e.a, e.a_owner);
        queue_trigger_stay(p.b, p.a, e.b, e.b_owner);
        return;
    }
    queue_side(p.a, p.b, phase, true, {});
    queue_side(p.b, p.a, phase, true, {});
}

void ContactTracker::queue_collision(CollisionPair& p, ContactPhase phase) {
    // Resting pairs stay every step and mostly nobody listens: ask before building anything.
    const Ears* e = nullptr;
    if (phase == ContactPhase::Stay) {
        e = &ears(p.ears, p.a, p.b, false);
        // Nothing is lost by leaving here: collision stays have no per-object count to keep up.
        if (!e->a && !e->a_owner && !e->b && !e->b_owner) return;
    }
    Collision for_a;
    for_a.other = p.b.object;
    // The other's velocity as seen by the hearer. With a moving at (2, 0, 0) and b at rest, a is
    // told (-2, 0, 0) and b (2, 0, 0).
    for_a.relative_velocity = p.info.velocity_b - p.info.velocity_a;
    for_a.point = p.info.point;
    for_a.normal = p.info.normal;
    Collision for_b = for_a;
    for_b.other = p.a.object;
    for_b.relative_velocity = -for_a.relative_velocity;
    // Each side gets the normal that points towards itself.
    for_b.normal = -p.info.normal;
    if (e) {
        const auto stay = [&](ObjectId target, ObjectId other, const Collision& c) {
            queue_.push_back({false, ContactPhase::Stay, target, other, c});
        };
        // Owner ears are only true for a valid owner that differs from the object, so no second
        // check is needed here.
        if (e->a) stay(p.a.object, p.b.object, for_a);
        if (e->a_owner) stay(p.a.owner, p.b.object, for_a);
        if (e->b) stay(p.b.object, p.a.object, for_b);
        if (e->b_owner) stay(p.b.owner, p.a.object, for_b);
        return;
    }
    // An exit carries the contact data of the last touch that was stored, since there is no newer
    // one.
    queue_side(p.a, p.b, phase, false, for_a);
    queue_side(p.b, p.a, phase, false, for_b);
}

void ContactTracker::dispatch() {
    // Comes before the check for a running delivery, so a nested call on a muted tracker empties
    // the queue under the outer loop, which then ends at its next size check.
    if (muted_) queue_.clear();
    if (dispatching_) return;  // the running delivery picks up what was just queued
    dispatching_ = true;
    // The size is read again each round, so events queued by handlers go out in this same loop.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const Event e = queue_[i];  // a copy: handlers may queue more and move the vector
        // Handles are resolved just before delivery, because a handler earlier in the queue may
        // have removed either object. If one is gone, even the exit goes unheard.
        Object* target = world_.get(e.target);
        Object* other = world_.get(e.other);
        if (!target || !other) continue;
        // What is on its way out this frame only ever says goodbye.
        if (e.phase != ContactPhase::Exit && other->destroying()) continue;
        // A collision's other object travels inside the Collision, so only the trigger call is
        // handed it separately.
        if (e.trigger)
            world_.send_trigger(*target, *other, e.phase);
        else
            world_.send_collision(*target, e.collision, e.phase);
    }
    // Cleared only after the loop, as indices into the queue must hold while handlers append to
    // it.
    queue_.clear();
    dispatching_ = false;
}

}  // namespace engine::phys
