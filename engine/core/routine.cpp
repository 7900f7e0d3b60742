// Awaitable bodies: each records in the routine's promise what the scheduler must wait for.
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only so that the typed handlers can sort it. Neither lets it out, so the
        // coroutine still reaches its final suspend point and a waiting parent goes on as if the
        // child had ended normally.
        throw;
    } catch (const std::exception& e) {
        Log::write(std::string("A routine stopped on an error: ") + e.what());
    } catch (...) {
        Log::write("A routine stopped on an unknown error");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle outer) {
    // A stopped routine finishing its step starts nothing new; the child frame stays ours.
    if (outer.promise().stopped) return std::noop_coroutine();
    Scheduler* s = outer.promise().scheduler;
    // release() leaves this Routine empty, so its destructor cannot destroy the frame the
    // scheduler now holds. The returned handle is resumed straight away.
    return s->adopt_child(release(), outer);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Scheduler* s = h.promise().scheduler;
    // At 1,000,000 us a wait of 2 s is due at 3,000,000; frame + 1 makes even a zero wait last
    // until the next frame.
    h.promise().wait = {
        RoutineWait::Kind::GameTime, s->game_us() + seconds_to_us(seconds), s->frame() + 1, {}, 0};
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    Scheduler* s = h.promise().scheduler;
    h.promise().wait = {
        RoutineWait::Kind::RealTime, s->real_us() + seconds_to_us(seconds), s->frame() + 1, {}, 0};
}

void WaitFrames::await_suspend(Routine::Handle h) const {
    Scheduler* s = h.promise().scheduler;
    h.promise().wait = {RoutineWait::Kind::Frame, 0, s->frame() + frames, {}, 0};
}

void WaitUntil::await_suspend(Routine::Handle h) {
    Scheduler* s = h.promise().scheduler;
    // await_ready() has already tried the condition in this frame.
    h.promise().wait = {RoutineWait::Kind::Until, 0, s->frame() + 1, std::move(condition), 0};
}

}  // namespace engine
