// Delayed calls (a min-heap on due time) and routines (resumed in start order each frame).
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Later due time (or later scheduling) sinks: std heaps are max-heaps.
bool later(const auto& a, const auto& b) {
    // With equal due times the higher seq counts as later, so calls 5 and 6 due together run 5
    // first.
    return a.due_us != b.due_us ? a.due_us > b.due_us : a.seq > b.seq;
}

// A repeating call that fell far behind catches up, but never forever in one frame.
constexpr int kMaxCallsPerFrame = 100000;

}  // namespace

// Each slot holds its own frame, nested routines included, so one flat pass destroys each frame
// once.
Scheduler::~Scheduler() {
    for (Slot& s : routines_)
        if (s.handle) s.handle.destroy();
}

// Keeps a pointer to the method, not a copy: the MethodInfo must outlive the call.
void Scheduler::invoke(ComponentId owner, const MethodInfo& method, int64_t delay_us,
                       int64_t rate_us) {
    calls_.push_back({game_us_ + delay_us, next_seq_++, owner, method.id, rate_us, &method});
    std::push_heap(calls_.begin(), calls_.end(), [](auto& a, auto& b) { return later(a, b); });
}

void Scheduler::cancel(ComponentId owner, uint32_t name_id) {
    auto gone = [&](const Call& c) {
        return c.owner == owner && (name_id == 0 || c.name_id == name_id);
    };
    auto it = std::remove_if(calls_.begin(), calls_.end(), gone);
    if (it == calls_.end()) return;
    calls_.erase(it, calls_.end());
    // Removing from the middle breaks the heap order, so it is rebuilt whole. When nothing
    // matched, the early return above leaves an intact heap.
    std::make_heap(calls_.begin(), calls_.end(), [](auto& a, auto& b) { return later(a, b); });
}

bool Scheduler::pending(ComponentId owner, uint32_t name_id) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.owner == owner && (name_id == 0 || c.name_id == name_id);
    });
}

void Scheduler::run_calls() {
    auto cmp = [](auto& a, auto& b) { return later(a, b); };
    // Calls scheduled while this runs wait for the next frame, so a call that schedules
    // itself with no delay cannot spin here.
    const uint64_t first_new = next_seq_;
    for (int n = 0; n < kMaxCallsPerFrame && !calls_.empty(); ++n) {
        // A copy, because the pop and the call itself both change calls_.
        const Call top = calls_.front();
        // Stopping here skips no older due call: one scheduled during this run with no negative
        // delay sorts behind all of those.
        if (top.due_us > game_us_ || top.seq >= first_new) break;
        std::pop_heap(calls_.begin(), calls_.end(), cmp);
        calls_.pop_back();
        Component* c = world_.get(top.owner);
        if (!c) continue;  // its object is gone: the call goes with it
        if (top.rate_us > 0) {
            // Re-armed before the call, so that cancelling from inside the call stops it.
            Call again = top;
            // Counted from the due time, not from now, so the rhythm does not drift. Due at 100000
            // with rate 30000 and the clock at 170000, it runs for 100000, 130000 and 160000, then
            // waits for 190000. It keeps its seq, which lets it pass the first_new test again in
            // this frame.
            again.due_us += top.rate_us;
            calls_.push_back(again);
            std::push_heap(calls_.begin(), calls_.end(), cmp);
        }
        top.method->call(*c, Value());
    }
}

// Runs the routine at once up to its first wait. The result is 0 if it ended or was stopped in
// that stretch. The routine must hold a frame, as its promise is used unchecked.
uint32_t Scheduler::start(ComponentId owner, Routine routine) {
    Routine::Handle h = routine.release();
    uint32_t id = next_routine_++;
    // Set before the first resume, because the awaitables reach the clocks through the promise.
    h.promise().scheduler = this;
    h.promise().id = id;
    routines_.push_back({id, owner, h, 0});
    // While this is above zero, kill() only marks frames, so a routine may stop itself without
    // destroying the frame it runs in.
    ++busy_;
    h.resume();
    --busy_;
    bool alive = running(id);
    sweep();
    return alive ? id : 0;
}

Routine::Handle Scheduler::adopt_child(Routine::Handle child, Routine::Handle parent) {
    uint32_t id = next_routine_++;
    ComponentId owner;
    // The owner is copied out before the push_back below, which may move the slots and leave p
    // dangling.
    if (Slot* p = find_slot(parent.promise().id)) owner = p->owner;
    child.promise().scheduler = this;
    child.promise().id = id;
    child.promise().parent = parent;
    // A Child wait is never ready, so run_routines() passes the parent over; the child's final
    // suspend resumes it instead.
    parent.promise().wait = {RoutineWait::Kind::Child, 0, 0, {}, id};
    routines_.push_back({id, owner, child, parent.promise().id});
    return child;
}

Scheduler::Slot* Scheduler::find_slot(uint32_t id) {
    for (Slot& s : routines_)
        if (s.id == id) return &s;
    return nullptr;
}
const Scheduler::Slot* Scheduler::find_slot(uint32_t id) const {
    for (const Slot& s : routines_)
        if (s.id == id) return &s;
    return nullptr;
}

// Clears handles but erases no slot, so callers may loop over routines_ by index while it
// recurses.
void Scheduler::kill(uint32_t id) {
    // Nested routines go first: their frames point back at this one.
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].parent == id && routines_[i].handle) kill(routines_[i].id);
    Slot* s = find_slot(id);
    if (!s || !s->handle) return;
    if (busy_ > 0) {
        // The frame stays allocated until a sweep() with no resume in progress finds the mark.
        s->handle.promise().stopped = true;
        return;
    }
    s->handle.destroy();
    s->handle = {};
}

void Scheduler::sweep() {
    if (busy_ > 0) return;
    for (std::size_t i = routines_.size(); i-- > 0;) {
        Routine::Handle h = routines_[i].handle;
        if (h && (h.done() || h.promise().stopped)) kill(routines_[i].id);
    }
    // The only place where slots are erased, and never during a resume, so the indexes in
    // run_routines() stay valid.
    std::erase_if(routines_, [](const Slot& s) { return !s.handle; });
}

void Scheduler::stop(uint32_t routine_id) {
    kill(routine_id);
    sweep();
}

void Scheduler::stop_all(ComponentId owner) {
    // Nested routines carry their parent's owner and match too; those already freed along with a
    // parent are skipped by their empty handle.
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].owner == owner && routines_[i].handle) kill(routines_[i].id);
    sweep();
}

bool Scheduler::running(uint32_t routine_id) const {
    const Slot* s = find_slot(routine_id);
    return s && s->handle && !s->handle.done() && !s->handle.promise().stopped;
}

std::size_t Scheduler::routine_count() const {
    return std::size_t(std::count_if(routines_.begin(), routines_.end(), [](const Slot& s) {
        return s.handle && !s.handle.done() && !s.handle.promise().stopped;
    }));
}

bool Scheduler::ready(const Slot& s) const {
    const RoutineWait& w = s.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::GameTime:
            return frame_ >= w.frame && game_us_ >= w.due_us;
        case RoutineWait::Kind::RealTime:
            return frame_ >= w.frame && real_us_ >= w.due_us;
        case RoutineWait::Kind::Frame:
            return frame_ >= w.frame;
        case RoutineWait::Kind::Until:
            // The condition is called only once the frame has come, and an empty one counts as
            // true.
            return frame_ >= w.frame && (!w.until || w.until());
        case RoutineWait::Kind::Child:
            return false;  // the child resumes it when it ends
    }
    return false;
}

void Scheduler::run_routines() {
    ++busy_;
    // Routines added during the loop lie past n. They have already run their first stretch and are
    // first checked in the next frame.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copied out, since resuming may start routines and reallocate routines_.
        Routine::Handle h = routines_[i].handle;
        if (!h || h.done() || h.promise().stopped) continue;
        if (!world_.get(routines_[i].owner)) {
            // busy_ is above zero here, so this only marks the routine and its nested ones; the
            // sweep() at the end frees them.
            kill(routines_[i].id);
            continue;
        }
        if (ready(routines_[i])) h.resume();
    }
    --busy_;
    sweep();
}

}  // namespace engine
