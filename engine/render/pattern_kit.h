// The pattern generators' shared tools: colours, an integer hash, value noise whose lattice
// wraps at the image's edge (so every texture tiles) and painting an image pixel by pixel.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/image.h"

namespace engine::patterns::kit {

struct Rgb {
    float r, g, b;
};

inline Rgb mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb scale(Rgb c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}
inline Rgba to_rgba(Rgb c, float alpha = 1.0f) {
    auto q = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(alpha)};
}
constexpr Rgb hex(uint32_t v) {
    return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f,
            float(v & 255) / 255.0f};
}

inline uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
inline float hash01(uint32_t x, uint32_t y, uint32_t seed) {
    return float(hash(x, y, seed) & 0xffffff) / 16777216.0f;
}

// Smooth value noise in [0, 1) at (u, v) in 0..1, `cells` lattice cells across, wrapping.
inline float noise(float u, float v, int cells, uint32_t seed) {
    const float x = u * float(cells), y = v * float(cells);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int i, int j) {
        const uint32_t wi = uint32_t(((i % cells) + cells) % cells);
        const uint32_t wj = uint32_t(((j % cells) + cells) % cells);
        return hash01(wi, wj, seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Three octaves, still in [0, 1).
inline float fbm(float u, float v, int cells, uint32_t seed) {
    return 0.57f * noise(u, v, cells, seed) + 0.29f * noise(u, v, cells * 2, seed + 1) +
           0.14f * noise(u, v, cells * 4, seed + 2);
}

// Distance from x to the nearest whole number: 0 on a grid line, 0.5 halfway between.
inline float to_grid(float x) {
    return std::abs(x - std::round(x));
}
// How much of a band of half-width `w` about a line `d` away covers a point, its edge blurred
// over `soft` (same units) so mip levels do not shimmer.
inline float band(float d, float w, float soft) {
    return std::clamp((w - std::abs(d)) / soft + 0.5f, 0.0f, 1.0f);
}
// The integer cell i of a grid of n cells, wrapped into 0..n-1.
inline uint32_t wrapped(int i, int n) {
    return uint32_t(((i % n) + n) % n);
}

template <class F>
Image paint(int size, F&& pixel) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.set(x, y, pixel((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size)));
    return img;
}

}  // namespace engine::patterns::kit
