// Interior and garden surfaces. Every repeat divides the image a whole number of times, and
// lines that fall on the image's edge (grout, joints, gaps) straddle it, so a tile's right
// edge meets the next one's left; per-cell tones hash the cell index wrapped round the image.
#include "engine/render/room_patterns.h"

#include <algorithm>
#include <cmath>

#include "engine/render/pattern_kit.h"

namespace engine::patterns {

namespace {
using namespace kit;
constexpr float kPi = 3.14159265f;
constexpr float kSoft = 1.5f / 256.0f;  // edge blur: about a texel and a half at full size
}  // namespace

Image wallpaper_stripes(int size) {
    return paint(size, [](float u, float v) {
        // Six repeats across: a broad rose band, cream, a thin gold line in the cream's middle.
        const float x = u * 6.0f;
        const float rose = band(to_grid(x), 0.2f, kSoft * 6.0f);
        const float gold = band(to_grid(x - 0.5f), 0.03f, kSoft * 6.0f);
        Rgb c = mix(hex(0xf6ecd9), hex(0xeab8b4), rose);
        c = mix(c, hex(0xd9b56a), gold);
        // Printed paper: a faint cloudy unevenness.
        return to_rgba(scale(c, 0.97f + 0.05f * fbm(u, v, 8, 301)));
    });
}

Image wallpaper_flowers(int size) {
    return paint(size, [](float u, float v) {
        // Four rows of four flowers; every other row shifted half a flower.
        const float y = v * 4.0f;
        const int row = int(std::floor(y));
        const float x = u * 4.0f + (row % 2 ? 0.5f : 0.0f);
        const float px = x - std::floor(x) - 0.5f, py = y - float(row) - 0.5f;
        const float r = std::hypot(px, py), a = std::atan2(py, px);
        // Five round petals and a gold heart.
        const float petal = 0.13f + 0.13f * std::abs(std::cos(2.5f * a));
        const float tone = 0.97f + 0.05f * noise(u, v, 16, 311);
        Rgb c = mix(hex(0xf8f0e0), hex(0xf0a5b4), band(r - petal * 0.5f, petal * 0.5f, kSoft * 4.0f));
        c = mix(c, hex(0xe8c05a), band(r, 0.07f, kSoft * 4.0f));
        return to_rgba(scale(c, tone));
    });
}

Image wallpaper_dots(int size) {
    return paint(size, [](float u, float v) {
        // Eight rows of eight dots, alternate rows shifted half a step.
        const float y = v * 8.0f;
        const int row = int(std::floor(y));
        const float x = u * 8.0f + (row % 2 ? 0.5f : 0.0f);
        const float d = std::hypot(x - std::floor(x) - 0.5f, y - float(row) - 0.5f);
        const Rgb c = mix(hex(0xcfe8dc), hex(0xfbfaf4), band(d, 0.2f, kSoft * 8.0f));
        return to_rgba(scale(c, 0.97f + 0.04f * fbm(u, v, 8, 321)));
    });
}

Image parquet(int size) {
    return paint(size, [](float u, float v) {
        // Four by four squares, each three blocks; the blocks run across u and along v in turn.
        const float x = u * 4.0f, y = v * 4.0f;
        const int cx = int(std::floor(x)), cy = int(std::floor(y));
        const bool across = (cx + cy) % 2 == 0;
        const float along = across ? x : y, side = (across ? y : x) * 3.0f;
        const int block = int(std::floor(side));
        const uint32_t id = hash(wrapped(cx, 4), wrapped(cy, 4) * 3u + uint32_t(block), 331);
        const float tone = 0.86f + 0.22f * float(id & 255) / 255.0f;
        const float grain = std::sin((side * 5.0f + 1.5f * noise(u, v, 16, 332) + along * 0.3f) *
                                     2.0f * kPi);
        Rgb c = scale(mix(hex(0xd9a35f), hex(0xb57a3e), 0.5f + 0.3f * grain), tone);
        const float gap = std::max(band(to_grid(side), 0.04f, kSoft * 12.0f),
                                   band(to_grid(along), 0.012f, kSoft * 4.0f));
        return to_rgba(mix(c, hex(0x6b4424), gap));
    });
}

Image planks(int size) {
    return paint(size, [](float u, float v) {
        // Three boards across u, each cut twice along v at its own staggered places.
        const float x = u * 3.0f;
        const int board = int(std::floor(x));
        const float in = x - float(board);
        const float stagger = float(wrapped(board, 3)) / 3.0f;
        const float run = v * 2.0f + stagger;
        const int piece = int(std::floor(run));
        const uint32_t id = hash(wrapped(board, 3), wrapped(piece, 2), 341);
        const float tone = 0.9f + 0.16f * float(id & 255) / 255.0f;
        const float grain =
            std::sin((in * 4.0f + 2.0f * fbm(u, v, 4, 342 + (id & 7))) * 2.0f * kPi);
        Rgb c = scale(mix(hex(0xe8c999), hex(0xcfa66e), 0.5f + 0.3f * grain), tone);
        const float gap = std::max(band(to_grid(x), 0.012f, kSoft * 3.0f),
                                   band(to_grid(run), 0.006f, kSoft * 2.0f));
        return to_rgba(mix(c, hex(0x7a5634), gap));
    });
}

Image tiles_kitchen(int size) {
    return paint(size, [](float u, float v) {
        const float x = u * 8.0f, y = v * 8.0f;
        const uint32_t tx = wrapped(int(std::floor(x)), 8), ty = wrapped(int(std::floor(y)), 8);
        const bool blue = hash(tx, ty, 351) % 7 == 0;
        // Glazed: each tile a touch brighter towards its upper left.
        const float fx = x - std::floor(x), fy = y - std::floor(y);
        const float sheen = 1.0f + 0.05f * (1.0f - fx - fy);
        Rgb c = scale(blue ? hex(0x8cc4e8) : hex(0xf7f8f4), sheen);
        const float grout = band(std::min(to_grid(x), to_grid(y)), 0.05f, kSoft * 8.0f);
        return to_rgba(mix(c, hex(0xc9ccc6), grout));
    });
}

Image carpet_weave(int size) {
    return paint(size, [](float u, float v) {
        // Threads over and under: a small basket of crossing ribs, 32 across.
        const float x = u * 32.0f, y = v * 32.0f;
        const bool over = (int(std::floor(x)) + int(std::floor(y))) % 2 == 0;
        const float rib = std::sin((over ? x : y) * 2.0f * kPi);
        const float pile = noise(u, v, 64, 361);
        const Rgb c = mix(hex(0xbfa582), hex(0xe8d8bc), 0.5f + 0.4f * rib + 0.3f * (pile - 0.5f));
        return to_rgba(c);
    });
}

Image carpet_rug(int size) {
    return paint(size, [](float u, float v) {
        // Meant once across a rug: a gold border, a cream line, a red field round a medallion.
        const float edge = std::min({u, v, 1.0f - u, 1.0f - v});
        const float du = std::abs(u - 0.5f), dv = std::abs(v - 0.5f);
        const float diamond = du + dv;
        const float pile = 0.9f + 0.2f * noise(u, v, 128, 371);
        Rgb c = hex(0x9e2a34);
        c = mix(c, hex(0xf1e2c2), band(diamond - 0.2f, 0.1f, kSoft * 2.0f));
        c = mix(c, hex(0x2f4f8a), band(diamond, 0.1f, kSoft * 2.0f));
        c = mix(c, hex(0xf1e2c2), band(edge - 0.125f, 0.012f, kSoft * 2.0f));
        c = mix(c, hex(0xd9a847), band(edge, 0.08f, kSoft * 2.0f));
        return to_rgba(scale(c, pile));
    });
}

Image grass_lawn(int size) {
    return paint(size, [](float u, float v) {
        // Four mown bands along v, light and dark in turn, soft at the turn.
        const float stripe = 0.5f + 0.5f * std::cos(u * 4.0f * 2.0f * kPi);
        const float blades = noise(u, v, 128, 381);
        const float patch = fbm(u, v, 4, 382);
        const Rgb c = mix(hex(0x5a9838), hex(0x9ccc62), 0.15f + 0.7f * stripe + 0.3f * (patch - 0.5f));
        return to_rgba(scale(c, 0.85f + 0.25f * blades));
    });
}

Image paving(int size) {
    return paint(size, [](float u, float v) {
        // Three rows of stones, every other row shifted half a stone, two stones a row.
        const float y = v * 3.0f;
        const int row = int(std::floor(y));
        const float x = u * 2.0f + (row % 2 ? 0.5f : 0.0f);
        const uint32_t id = hash(wrapped(int(std::floor(x)), 2), wrapped(row, 3), 391);
        const float tone = 0.88f + 0.18f * float(id & 255) / 255.0f;
        const Rgb stone = scale(mix(hex(0xc8bfae), hex(0xa99f8e), fbm(u, v, 8, 392)), tone);
        const float joint = std::max(band(to_grid(x), 0.02f, kSoft * 4.0f),
                                     band(to_grid(y), 0.025f, kSoft * 6.0f));
        return to_rgba(mix(stone, hex(0x5e584f), joint));
    });
}

Image brick(int size) {
    return paint(size, [](float u, float v) {
        // Eight courses of four bricks, every other course shifted half a brick.
        const float y = v * 8.0f;
        const int course = int(std::floor(y));
        const float x = u * 4.0f + (course % 2 ? 0.5f : 0.0f);
        const uint32_t id = hash(wrapped(int(std::floor(x)), 4), wrapped(course, 8), 401);
        const float tone = 0.82f + 0.25f * float(id & 255) / 255.0f;
        const Rgb face = scale(mix(hex(0xb9553d), hex(0x9a4331), noise(u, v, 32, 402)), tone);
        const float mortar = std::max(band(to_grid(x), 0.03f, kSoft * 4.0f),
                                      band(to_grid(y), 0.06f, kSoft * 8.0f));
        return to_rgba(mix(face, hex(0xd8cfc0), mortar));
    });
}

Image fabric(int size) {
    return paint(size, [](float u, float v) {
        // Gingham: red bands across and along, darker where they cross, over a cream ground.
        const float a = band(to_grid(u * 8.0f), 0.25f, kSoft * 8.0f);
        const float b = band(to_grid(v * 8.0f), 0.25f, kSoft * 8.0f);
        Rgb c = mix(hex(0xf7efe0), hex(0xe48a86), std::max(a, b));
        c = mix(c, hex(0xc9504e), a * b);
        // The weave's fine threads.
        const float thread = 0.95f + 0.05f * std::sin(u * 128.0f * kPi) * std::sin(v * 128.0f * kPi);
        return to_rgba(scale(c, thread));
    });
}

}  // namespace engine::patterns
