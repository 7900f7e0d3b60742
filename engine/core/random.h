// Random: the one seedable generator of the game, so that runs repeat under a seed.
// Ranges include both bounds, for integers and for floats.
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed) { seed_with(seed); }
    void seed_with(uint64_t seed);
    // Uniform integer in [lo, hi], both included; bounds in either order.
    int range(int lo, int hi);
    // Uniform float in [lo, hi], both included.
    float range(float lo, float hi);
    // Uniform float in [0, 1].
    float value();
    uint64_t next_u64();

  private:
    uint64_t s_[4];
};

}  // namespace engine
