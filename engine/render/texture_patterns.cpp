// Pattern generators (coats, overlays, the first level surfaces); v runs down the image rows
// (row 0 is v = 0).
#include "engine/render/texture_patterns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/render/pattern_kit.h"

namespace engine::patterns {

namespace {

using namespace kit;

// Fine streaks along v: reads as fur at any distance.
float fur(float u, float v, uint32_t seed) {
    // Quartering v makes the streaks four times as long as they are wide. For noise in 0..1 the
    // brightness factor runs from 0.92 to 1.08.
    return 0.92f + 0.16f * noise(u, v * 0.25f, 64, seed);
}

// Warm dog colours.
constexpr Rgb kCream = hex(0xf2dfb8), kGolden = hex(0xe0ac5c), kTan = hex(0xcf9a5e),
              kCaramel = hex(0xb8773c), kChocolate = hex(0x6e452a), kBlackBrown = hex(0x352520),
              kSnow = hex(0xf7f1ea), kAsh = hex(0x9c958e), kRust = hex(0xa8532c);

enum class Coat { Plain, Spots, Stripes, Patches };
// `cells` counts spot cells per side, stripes along v or the base frequency of the patches,
// depending on the kind. It must be above zero for spots, which take remainders by it; plain coats
// ignore it.
struct CoatStyle {
    Coat kind;
    Rgb base, mark;
    int cells;  // size of the markings: more cells, smaller marks
};

// The position is the number in the texture name, so reordering rows changes what existing names
// look like. The row count has to agree with the count given for "pet_coat_" in the texture
// library.
constexpr std::array<CoatStyle, 9> kPetCoats = {{
    {Coat::Plain, kGolden, kGolden, 0},
    {Coat::Plain, kCream, kCream, 0},
    {Coat::Spots, kSnow, kBlackBrown, 9},
    {Coat::Stripes, kTan, kCaramel, 7},
    {Coat::Patches, kSnow, kChocolate, 3},
    {Coat::Plain, kChocolate, kChocolate, 0},
    {Coat::Spots, kTan, kChocolate, 6},
    {Coat::Patches, kTan, kBlackBrown, 4},
    {Coat::Stripes, kAsh, kBlackBrown, 9},
}};

// Each kind only decides `m`, from 0 for the base colour to 1 for the marking; blending, shading
// and fur are then shared by all of them.
Rgba coat_pixel(const CoatStyle& s, float u, float v, uint32_t seed) {
    float m = 0.0f;  // how much of the marking colour
    switch (s.kind) {
        case Coat::Plain:
            break;
        case Coat::Spots: {
            // One round spot per cell at a jittered place and size.
            const float x = u * float(s.cells), y = v * float(s.cells);
            const int cx = int(x), cy = int(y);
            float best = 9.0f;
            // Spots can reach over their cell's border, so the neighbouring cells are searched as
            // well.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int i = cx + dx, j = cy + dy;
                    // Hashing the wrapped cell makes opposite edges of the image match: of 9
                    // cells, cell -1 gets the spot of cell 8. The position below still uses the
                    // unwrapped index, so distances stay right.
                    const uint32_t wi = uint32_t((i % s.cells + s.cells) % s.cells);
                    const uint32_t wj = uint32_t((j % s.cells + s.cells) % s.cells);
                    const float px = float(i) + 0.2f + 0.6f * hash01(wi, wj, seed);
                    const float py = float(j) + 0.2f + 0.6f * hash01(wi, wj, seed + 7);
                    const float r = 0.18f + 0.17f * hash01(wi, wj, seed + 13);
                    // Distance is measured in the spot's own radius, so 1 is its rim whatever its
                    // size and the smallest value decides.
                    best = std::min(best, std::hypot(x - px, y - py) / r);
                }
            // Full marking up to about 0.98 radii, fading to none at 1.15, which gives a soft rim.
            m = std::clamp((1.15f - best) * 6.0f, 0.0f, 1.0f);
            break;
        }
        case Coat::Stripes: {
            const float wobble = 0.35f * fbm(u, v, 4, seed);
            // A whole number of waves along v, so the stripes do not break where the texture
            // repeats. Marking begins at a sine of 0.25 and is full from about 0.58, which leaves
            // the stripes narrower than the gaps.
            const float t = std::sin((v * float(s.cells) + wobble) * 2.0f * 3.14159265f);
            m = std::clamp((t - 0.25f) * 3.0f, 0.0f, 1.0f);
            break;
        }
        case Coat::Patches:
            // The steep factor turns smooth noise into blotches: nothing below 0.55, full marking
            // from about 0.63.
            m = std::clamp((fbm(u, v, s.cells, seed) - 0.55f) * 12.0f, 0.0f, 1.0f);
            break;
    }
    const Rgb c = mix(s.base, s.mark, m);
    const float shade = 0.96f + 0.08f * noise(u, v, 8, seed + 3);  // a little unevenness
    return to_rgba(scale(c, fur(u, v, seed + 5) * shade));
}

// The remainder of a negative number is negative in C++, hence the second step: with a count of 9,
// -1 gives 8 and 9 gives 0.
int wrap_index(int index, int count) {
    return ((index % count) + count) % count;
}

}  // namespace

Image pet_coat(int index, int size) {
    const int i = wrap_index(index, int(kPetCoats.size()));
    return paint(size, [&](float u, float v) {
        // The seed depends only on the index, so a coat comes out the same each time while coats
        // of the same kind differ in their markings.
        return coat_pixel(kPetCoats[std::size_t(i)], u, v, 100u + uint32_t(i));
    });
}

Image pet2_coat(int index, int size) {
    static constexpr std::array<std::pair<Rgb, Rgb>, 9> kTones = {{
        {kGolden, kCream},
        {kCaramel, kCream},
        {kChocolate, kTan},
        {kBlackBrown, kTan},
        {kAsh, kSnow},
        {kRust, kCream},
        {kCream, kSnow},
        {kTan, kSnow},
        {kBlackBrown, kSnow},
    }};
    const auto [back, belly] = kTones[std::size_t(wrap_index(index, 9))];
    const uint32_t seed = 200u + uint32_t(wrap_index(index, 9));
    return paint(size, [&](float u, float v) {
        // The belly is the lower third of the UV layout; its edge is ragged like fur.
        const float edge = 0.33f + 0.06f * (fbm(u, v, 6, seed) - 0.5f);
        // The weight is one half on the edge itself and runs from back to belly within 0.02 of v
        // on either side.
        const Rgb c = mix(back, belly, (edge - v) * 25.0f + 0.5f);
        return to_rgba(scale(c, fur(u, v, seed)));
    });
}

Image pet2_clothes(int index, int size) {
    static constexpr std::array<std::pair<Rgb, Rgb>, 6> kColours = {{
        {hex(0xd8343a), hex(0xffffff)},
        {hex(0x2f6fd0), hex(0xf5d13b)},
        {hex(0x3aa64b), hex(0xffffff)},
        {hex(0xe67ab4), hex(0xffe6f2)},
        {hex(0xf29a22), hex(0x5a2d82)},
        {hex(0x6a3fa8), hex(0x7fd8e6)},
    }};
    const int i = wrap_index(index, 6);
    const auto [main, trim] = kColours[std::size_t(i)];
    return paint(size, [&](float u, float v) {
        // A jumper round the middle of the body: knit rows, then one of three motifs.
        if (v < 0.34f || v > 0.80f) return Rgba{0, 0, 0, 0};
        const float knit = 0.9f + 0.1f * std::abs(std::sin(u * 160.0f));
        bool motif = false;
        // The motif follows from the index as the colours do: 0 and 3 get bands, 1 and 4 dots, 2
        // and 5 checks.
        switch (i % 3) {
            case 0:
                // Every fourth of 24 rows; between the cuffs that leaves two bands, starting at v
                // = 0.5 and about 0.67.
                motif = int(std::floor(v * 24.0f)) % 4 == 0;
                break;  // bands
            case 1:
                motif = std::hypot(std::fmod(u * 12.0f, 1.0f) - 0.5f,
                                   std::fmod(v * 12.0f, 1.0f) - 0.5f) < 0.22f;
                break;
            case 2:
                motif = (int(std::floor(u * 16.0f)) + int(std::floor(v * 16.0f))) % 2 == 0;
                break;
        }
        // The cuffs are the first and last 0.04 of the jumper and take the trim colour whatever
        // the motif says there.
        const bool cuff = v < 0.38f || v > 0.76f;
        return to_rgba(scale(cuff || motif ? trim : main, knit));
    });
}

Image pet2_socks(int index, int size) {
    static constexpr std::array<std::pair<Rgb, Rgb>, 6> kColours = {{
        {hex(0xffffff), hex(0xd8343a)},
        {hex(0x2f6fd0), hex(0xffffff)},
        {hex(0xf5d13b), hex(0x3aa64b)},
        {hex(0xe67ab4), hex(0xffffff)},
        {hex(0x222222), hex(0xf29a22)},
        {hex(0x7fd8e6), hex(0x6a3fa8)},
    }};
    const auto [main, stripe] = kColours[std::size_t(wrap_index(index, 6))];
    return paint(size, [&](float u, float v) {
        // Socks cover the bottom of the layout, where the feet are.
        if (v > 0.18f) return Rgba{0, 0, 0, 0};
        // Rows are 1/60 high and every third is a stripe, so rows 0, 3, 6 and 9 are striped below
        // the cut at 0.18.
        const bool band = int(std::floor(v * 60.0f)) % 3 == 0;
        return to_rgba(scale(band ? stripe : main, 0.92f + 0.08f * std::abs(std::sin(u * 120.0f))));
    });
}

Image checker(int size) {
    return paint(size, [](float u, float v) {
        // Eight squares a side: an even number, so the colours still alternate across the edge
        // when the texture repeats.
        const bool dark = (int(u * 8.0f) + int(v * 8.0f)) % 2 == 1;
        return to_rgba(dark ? hex(0x9aa3ad) : hex(0xeef1f4));
    });
}

Image wood(int size) {
    return paint(size, [](float u, float v) {
        // Four planks across u, each its own tone, grain running along v.
        const int plank = int(u * 4.0f);
        const float in = u * 4.0f - float(plank);
        // Hashing only the plank's number keeps the tone constant along its whole length.
        const float tone = 0.85f + 0.25f * hash01(uint32_t(plank), 0, 31);
        // Seven waves of grain across each plank, bent sideways by the noise so the lines are not
        // straight.
        const float grain = std::sin((in * 7.0f + 2.5f * fbm(u, v, 4, 32)) * 6.2831853f);
        Rgb c = mix(hex(0xb9824d), hex(0x8a5a32), 0.5f + 0.35f * grain);
        if (in < 0.03f || in > 0.97f) c = hex(0x5a3a20);  // the gap between planks
        return to_rgba(scale(c, tone));
    });
}

Image tiles(int size) {
    return paint(size, [](float u, float v) {
        const float x = u * 4.0f, y = v * 4.0f;
        const float fx = x - std::floor(x), fy = y - std::floor(y);
        // Grout is drawn only on the low sides of a tile; the next tile, or the next repeat of the
        // image, closes the other two.
        if (fx < 0.05f || fy < 0.05f) return to_rgba(hex(0xa9a39a));  // grout
        const float tone = 0.94f + 0.06f * hash01(uint32_t(x), uint32_t(y), 41);
        return to_rgba(scale(mix(hex(0xf4efe4), hex(0xe3dccd), fbm(u, v, 8, 42)), tone));
    });
}

Image carpet(int size) {
    return paint(size, [](float u, float v) {
        const float pile = noise(u, v, 128, 51);
        // Distance to the nearest edge of the image. The frame it draws ends at 0.08 and the
        // diamond's corners come no closer than 0.22, so the two never overlap.
        const float border = std::min({u, v, 1.0f - u, 1.0f - v});
        const bool diamond = std::abs(u - 0.5f) + std::abs(v - 0.5f) < 0.28f;
        Rgb c = border < 0.08f ? hex(0xe8c070) : diamond ? hex(0x3d6db5) : hex(0xb0303a);
        return to_rgba(scale(c, 0.85f + 0.3f * pile));
    });
}

Image grass(int size) {
    return paint(size, [](float u, float v) {
        // Coarse noise picks the shade of green and fine noise the brightness, so broad patches
        // show through the blades.
        const float patch = fbm(u, v, 6, 61);
        const float blade = noise(u, v, 96, 62);
        const Rgb c = mix(hex(0x5d9e3a), hex(0x86c04f), patch);
        return to_rgba(scale(c, 0.82f + 0.3f * blade));
    });
}

}  // namespace engine::patterns
