// Image: RGBA pixels, 8 bits a channel, rows from the top, as textures are generated and
// screenshots are read back.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Image {
    int width = 0, height = 0;  // pixels
    std::vector<uint8_t> rgba;  // width × height × 4 bytes

    Image() = default;
    Image(int w, int h, Rgba fill = {});
    bool empty() const { return width <= 0 || height <= 0; }
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba c);
};

// Half the size each way (at least 1 pixel), each pixel the mean of the 2 × 2 it covers.
Image downsampled(const Image& src);
// Top row becomes the bottom one (GL reads pixels bottom-up).
void flip_rows(Image& img);

}  // namespace engine
