// The timer's clock reads and progress.
#include "game/pet/duration_timer.h"

namespace game {

float DurationTimer::GetTime() const {
    if (!time_) return 0.0f;
    return float(useFixedTime ? time_->fixed_time() : time_->time());
}

void DurationTimer::Run(float seconds) {
    startedAt = GetTime();
    doneAt = startedAt + seconds;
    duration = seconds;
}

void DurationTimer::FakeDone(float fakeDuration) {
    float now = time_ ? float(time_->time()) : 0.0f;
    duration = fakeDuration;
    startedAt = now - fakeDuration;
    doneAt = now;
}

float DurationTimer::GetProgress() const {
    if (doneAt < 0) return 0.0f;
    float now = GetTime();
    if (doneAt < now) return 1.0f;
    // A run of no length is over the moment it starts (and must not divide by zero).
    if (duration <= 0) return 1.0f;
    return (now - startedAt) / duration;
}

}  // namespace game
