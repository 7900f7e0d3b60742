// Frame clock: turns frame seconds into whole microseconds of game and real time, carrying
// the remainders so that 60 frames of 1/60 s make exactly one second.
#include "engine/core/time.h"

#include <cmath>

namespace engine {

int64_t seconds_to_us(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return 0;
    return int64_t(std::llround(seconds * 1e6));
}

int Time::begin_frame(double unscaled_seconds) {
    if (!(unscaled_seconds > 0)) unscaled_seconds = 0;  // also catches NaN
    ++frame_;
    double real = unscaled_seconds * 1e6 + real_carry_;
    int64_t real_step = int64_t(std::llround(real));
    real_carry_ = real - double(real_step);
    double game = unscaled_seconds * double(scale_) * 1e6 + game_carry_;
    int64_t game_step = int64_t(std::llround(game));
    game_carry_ = game - double(game_step);
    if (scale_ == 0) game_carry_ = 0;

    real_us_ += real_step;
    frame_start_us_ = game_us_;
    game_us_ += game_step;
    unscaled_delta_ = float(real_step * 1e-6);
    delta_ = float(game_step * 1e-6);

    fixed_acc_us_ += game_step;
    int steps = int(fixed_acc_us_ / kFixedStepUs);
    fixed_acc_us_ -= int64_t(steps) * kFixedStepUs;
    return steps;
}

}  // namespace engine
