// Pixel access, halving and flipping.
#include "engine/render/image.h"

#include <algorithm>
#include <cstring>

namespace engine {

// Stores pixels as four bytes each in one row-after-row array, which at, set, the halving and the
// row flip all index the same way. A new image is filled with one colour; halving builds a
// separate image, while flipping works in place.
Image::Image(int w, int h, Rgba fill)
    : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4) {
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

// Coordinates are not checked and must lie inside the image. At width 4, pixel (1, 2) starts at
// byte (2 * 4 + 1) * 4 = 36.
Rgba Image::at(int x, int y) const {
    const uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba c) {
    uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Image downsampled(const Image& src) {
    Image out(std::max(1, src.width / 2), std::max(1, src.height / 2));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {0, 0, 0, 0}, n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters when a side is 1 pixel: that column or row is then read
                    // twice. At width 5 the result is 2 wide and column 4 is not read.
                    const int sx = std::min(src.width - 1, 2 * x + dx);
                    const int sy = std::min(src.height - 1, 2 * y + dy);
                    const Rgba c = src.at(sx, sy);
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a, ++n;
                }
            // Adding half of n rounds to nearest: a sum of 7 over 4 samples gives 2, not 1.
            out.set(x, y,
                    {uint8_t((sum[0] + n / 2) / n), uint8_t((sum[1] + n / 2) / n),
                     uint8_t((sum[2] + n / 2) / n), uint8_t((sum[3] + n / 2) / n)});
        }
    }
    return out;
}

void flip_rows(Image& img) {
    const std::size_t row = std::size_t(img.width) * 4;
    std::vector<uint8_t> tmp(row);
    // Stopping halfway matters, since going on would swap the rows back. An odd middle row stays
    // put.
    for (int y = 0; y < img.height / 2; ++y) {
        uint8_t* a = &img.rgba[std::size_t(y) * row];
        uint8_t* b = &img.rgba[std::size_t(img.height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace engine
