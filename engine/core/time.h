// Time: frame time, game time, the fixed physics step and the time scale. Game time is kept
// in integer microseconds so that waits end on the frame they should (no float drift).
#pragma once

#include <cstdint>

namespace engine {

// Seconds as whole microseconds of the game clock, to the nearest; a negative, NaN or infinite
// span counts as none.
int64_t seconds_to_us(double seconds);

class Time {
  public:
    static constexpr int64_t kFixedStepUs = 20000;  // one physics step: 0.02 s of game time

    // Seconds of game time this frame (the fixed step inside a physics step); 0 while paused.
    float delta() const { return in_fixed_ ? kFixedStepUs * 1e-6f : delta_; }
    // Seconds of real time this frame, whatever the time scale.
    float unscaled_delta() const { return unscaled_delta_; }
    float fixed_delta() const { return kFixedStepUs * 1e-6f; }
    // Game seconds since start (stops while paused).
    double time() const { return game_us_ * 1e-6; }
    int64_t time_us() const { return game_us_; }
    // Game time at which this frame began (µs): what the previous frame's scripts saw as now.
    int64_t frame_start_us() const { return frame_start_us_; }
    // Game seconds at the start of the latest physics step (moves in whole 0.02 s steps).
    double fixed_time() const { return fixed_us_ * 1e-6; }
    double unscaled_time() const { return real_us_ * 1e-6; }
    int64_t unscaled_time_us() const { return real_us_; }
    // 1 normal speed, 0 paused; negative values are taken as 0.
    float time_scale() const { return scale_; }
    void set_time_scale(float s) { scale_ = s > 0 ? s : 0; }
    uint64_t frame_count() const { return frame_; }
    bool in_fixed_step() const { return in_fixed_; }

    // ---- Driven by the engine ---------------------------------------------------------------
    // Starts a frame of `unscaled_seconds`; returns how many physics steps it owes.
    int begin_frame(double unscaled_seconds);
    // Brackets one physics step; leaving it advances the fixed clock by one step.
    void set_in_fixed_step(bool on) {
        if (in_fixed_ && !on) fixed_us_ += kFixedStepUs;
        in_fixed_ = on;
    }

  private:
    float delta_ = 0, unscaled_delta_ = 0;
    float scale_ = 1;
    int64_t game_us_ = 0, real_us_ = 0;
    int64_t frame_start_us_ = 0;
    int64_t fixed_acc_us_ = 0;
    int64_t fixed_us_ = 0;
    double game_carry_ = 0, real_carry_ = 0;  // fractions of a microsecond not yet counted
    uint64_t frame_ = 0;
    bool in_fixed_ = false;
};

}  // namespace engine
