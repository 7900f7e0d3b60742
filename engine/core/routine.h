// Timed routines on C++20 coroutines: a component writes a step-by-step sequence with waits
// in game seconds, frames, or until a condition, and starts it with start_routine().
//
//   Routine Pet::celebrate() {
//       play("jump");
//       co_await wait_seconds(2.0f);   // game time: frozen while the time scale is 0
//       co_await next_frame();
//       co_await wait_until([this] { return landed; });
//   }
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Scheduler;

// What a suspended routine waits for; the scheduler checks it once a frame.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, Frame, Until, Child };
    Kind kind = Kind::None;
    int64_t due_us = 0;           // GameTime / RealTime: resume once the clock reaches this
    uint64_t frame = 0;           // resume no earlier than this frame
    std::function<bool()> until;  // Until: resume when true
    uint32_t child = 0;           // Child: id of the routine being awaited
};

class Routine {
  public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint32_t id = 0;
        RoutineWait wait;
        // Resumed when this routine ends (nested co_await).
        std::coroutine_handle<promise_type> parent;
        // Stopped while a routine was running: never resumed again, freed once none runs.
        bool stopped = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwait {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent && !parent.promise().stopped) return parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwait final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return bool(h_); }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a routine inside another runs it at once; the outer one continues when it ends.
    bool await_ready() const noexcept { return !h_; }
    std::coroutine_handle<> await_suspend(Handle outer);
    void await_resume() const noexcept {}

  private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Awaitables. They work only inside a Routine started through a component.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitFrames {
    uint32_t frames;
    bool await_ready() const noexcept { return frames == 0; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Seconds of game time (scaled; never resumes in the frame it was started in).
inline WaitSeconds wait_seconds(float seconds) {
    return {seconds};
}
// Seconds of unscaled time: goes on while the game is paused.
inline WaitRealSeconds wait_real_seconds(float seconds) {
    return {seconds};
}
// The next frame (or the n-th next).
inline WaitFrames next_frame(uint32_t n = 1) {
    return {n};
}
// Checked once a frame, after the frame's updates.
inline WaitUntil wait_until(std::function<bool()> condition) {
    return {std::move(condition)};
}

}  // namespace engine
