// DurationTimer: a small elapsed-time timer (the pet's jump timer). "Now" is scaled game time:
// the physics-step clock with use_fixed_time, the frame clock otherwise.
#pragma once

#include "engine/core/time.h"

namespace game {

class DurationTimer {
  public:
    bool useFixedTime;
    float doneAt = -1.0f;    // seconds; -1 while not running
    float startedAt = 0.0f;  // seconds
    float duration = 0.0f;   // seconds

    explicit DurationTimer(const engine::Time& time, bool use_fixed_time = false)
        : useFixedTime(use_fixed_time), time_(&time) {}
    // A timer not yet tied to a clock: now reads 0 until one is given by assignment.
    DurationTimer() : useFixedTime(false), time_(nullptr) {}

    float GetTime() const;
    void Run(float seconds);
    bool Done() const { return doneAt >= 0 && GetTime() >= doneAt; }
    bool Running() const { return doneAt >= 0; }
    bool InProgress() const { return doneAt >= 0 && GetTime() < doneAt; }
    void Stop() { doneAt = -1.0f; }
    // Pretends a run of fakeDuration just ended; always on the frame clock.
    void FakeDone(float fakeDuration);
    // 0 before a run, then up to 1 at the end of it.
    float GetProgress() const;

  private:
    const engine::Time* time_;
};

}  // namespace game
