// ShadowMap: the sun's depth texture and its framebuffer, and beside it the static casters'
// depth, kept between frames: each frame the map is the static depth with the moving casters
// drawn over it. Remade when the quality level asks for another resolution.
#pragma once

#include <cstdint>

namespace engine {

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes sure the maps are `size` × `size` texels (a power of two, 256 to 4096).
    void ensure(int size);
    // Binds the static depth's framebuffer and viewport for drawing the static casters.
    void begin_static_pass() const;
    // Copies a rectangle of texels (x, y from the lower left) of the static depth into the
    // map, clipped to it: the whole map after the static casters were drawn, else where the
    // moving casters were last drawn.
    void restore(int x, int y, int width, int height) const;
    // Binds the map's framebuffer and viewport for drawing depth into it.
    void begin_pass() const;
    uint32_t texture() const { return depth_; }
    int size() const { return size_; }
    // Changes whenever the textures are made anew (their content then is undefined).
    uint64_t generation() const { return generation_; }

  private:
    void release();

    uint32_t fbo_ = 0, depth_ = 0;
    uint32_t static_fbo_ = 0, static_depth_ = 0;
    int size_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace engine
