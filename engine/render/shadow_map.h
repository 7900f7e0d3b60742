// ShadowMap: the sun's depth texture and its framebuffer; remade when the quality level asks
// for another resolution.
#pragma once

#include <cstdint>

namespace engine {

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes sure the map is `size` × `size` texels (a power of two, 256 to 4096).
    void ensure(int size);
    // Binds the map's framebuffer and viewport for drawing depth into it.
    void begin_pass() const;
    uint32_t texture() const { return depth_; }
    int size() const { return size_; }

  private:
    void release();

    uint32_t fbo_ = 0, depth_ = 0;
    int size_ = 0;
};

}  // namespace engine
