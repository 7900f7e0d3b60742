// xoshiro256** seeded through splitmix64, with unbiased bounded integers: the same seed gives
// the same game on every machine and standard library.
#include "engine/core/random.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::seed_with(uint64_t seed) {
    for (auto& s : s_)
        s = splitmix(seed);
}

uint64_t Random::next_u64() {
    uint64_t result = rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::range(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;  // at most 2^32
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do
        r = next_u64();
    while (r >= limit);
    return int(int64_t(lo) + int64_t(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return float(next_u64() >> 40) / float((1u << 24) - 1);
}

float Random::range(float lo, float hi) {
    // In double so that a span wider than the float range cannot overflow; the clamp because
    // rounding can still step just past a bound when lo and hi differ much in size.
    double r = double(lo) + (double(hi) - double(lo)) * double(value());
    return std::clamp(float(r), std::min(lo, hi), std::max(lo, hi));
}

}  // namespace engine
