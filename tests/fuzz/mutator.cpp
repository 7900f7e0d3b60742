// The mutations of the fuzz-style tests.
#include "mutator.h"

#include <algorithm>

namespace roomfuzz {

// Damages encoded messages at random and prints bytes for failure reports. The edits of one call
// are applied in turn, each to the result of the one before, so the message may be empty by the
// time a later edit comes. All randomness is drawn from the caller's generator, so the same
// generator state, message and pool give the same result again.
std::string hex(std::span<const uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (uint8_t b : bytes) s += {digits[b >> 4], digits[b & 15], ' '};
    return s;
}

std::vector<uint8_t> mutate(std::vector<uint8_t> b, const std::vector<std::vector<uint8_t>>& pool,
                            std::mt19937& rng) {
    // Gives an index below n, or 0 when n is 0 to avoid a modulo by zero. Callers pass size() + 1
    // where the end is a valid position too.
    auto pick = [&](size_t n) { return n ? size_t(rng() % n) : 0; };
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 7) {
            case 0:
                if (!b.empty()) b[pick(b.size())] ^= uint8_t(1u << (rng() % 8));
                break;
            case 1: {
                static const uint8_t edges[] = {0, 1, 0x7f, 0x80, 0xfe, 0xff};
                if (!b.empty()) b[pick(b.size())] = rng() % 2 ? edges[rng() % 6] : uint8_t(rng());
                break;
            }
            case 2: {
                const size_t at = pick(b.size() + 1), n = 1 + rng() % 8;
                for (size_t i = 0; i < n; ++i) b.insert(b.begin() + long(at), uint8_t(rng()));
                break;
            }
            case 3:
                if (!b.empty()) {
                    // The length is clamped to what is left: at 7 of 10 bytes, a draw of 6 removes
                    // 3.
                    const size_t at = pick(b.size()), n = std::min(b.size() - at, size_t(1 + rng() % 8));
                    b.erase(b.begin() + long(at), b.begin() + long(at + n));
                }
                break;
            case 4: b.resize(pick(b.size() + 1)); break;
            case 5:
                if (!b.empty()) {
                    const size_t at = pick(b.size()), n = std::min(b.size() - at, size_t(1 + rng() % 16));
                    // Copied out first, since inserting a vector's own range into itself is not
                    // allowed.
                    const std::vector<uint8_t> chunk(b.begin() + long(at), b.begin() + long(at + n));
                    b.insert(b.begin() + long(pick(b.size() + 1)), chunk.begin(), chunk.end());
                }
                break;
            case 6: {
                // The pool must not be empty, as pick would still give index 0.
                const std::vector<uint8_t>& other = pool[pick(pool.size())];
                const size_t keep = pick(b.size() + 1), from = pick(other.size() + 1);
                b.resize(keep);
                b.insert(b.end(), other.begin() + long(from), other.end());
                break;
            }
        }
    }
    return b;
}

}  // namespace roomfuzz
