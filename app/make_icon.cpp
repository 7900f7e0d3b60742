// bh_make_icon: the desktop icon, drawn with the game's own interface images (a round button
// in the puppy's coat colour with an earned star on it), written as a PNG.
//     bh_make_icon OUT.png [SIZE]
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/render/png_file.h"
#include "engine/ui/sprite_library.h"

namespace {

// `top` tinted by `tint`, laid over `base` at (x0, y0) with its alpha.
void over(engine::Image& base, const engine::Image& top, int x0, int y0, engine::Rgba tint) {
    for (int y = 0; y < top.height; ++y)
        for (int x = 0; x < top.width; ++x) {
            const int bx = x0 + x, by = y0 + y;
            if (bx < 0 || by < 0 || bx >= base.width || by >= base.height) continue;
            engine::Rgba s = top.at(x, y), d = base.at(bx, by);
            const float sa = s.a / 255.0f * tint.a / 255.0f, da = d.a / 255.0f;
            const float oa = sa + da * (1 - sa);
            auto mix = [&](uint8_t sc, uint8_t tc, uint8_t dc) {
                const float src = sc / 255.0f * tc / 255.0f, dst = dc / 255.0f;
                const float out = oa > 0 ? (src * sa + dst * da * (1 - sa)) / oa : 0;
                return uint8_t(std::clamp(out * 255.0f + 0.5f, 0.0f, 255.0f));
            };
            base.set(bx, by,
                     {mix(s.r, tint.r, d.r), mix(s.g, tint.g, d.g), mix(s.b, tint.b, d.b),
                      uint8_t(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f))});
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: bh_make_icon OUT.png [SIZE]\n";
        return 1;
    }
    const int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::cerr << "bh_make_icon: SIZE must be 16 to 1024 pixels\n";
        return 1;
    }
    engine::Image icon(size, size, {0, 0, 0, 0});
    over(icon, engine::SpriteLibrary::generate("Button Round", size), 0, 0, {196, 128, 64, 255});
    const int star = size * 3 / 4;
    over(icon, engine::SpriteLibrary::generate("Star Center", star), (size - star) / 2,
         (size - star) / 2, {255, 255, 255, 255});
    if (!engine::write_png(argv[1], icon)) {
        std::cerr << "bh_make_icon: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
