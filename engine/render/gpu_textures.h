// GpuTextures: the texture library's images as GL textures with full mip chains. The texture
// limit moves every texture's base mip level, so a change shows on the next frame.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class TextureLibrary;
struct Image;

// Uploads `image` and each halved level down to 1 x 1 into the bound 2D texture, made on the
// CPU: glGenerateMipmap came out white on the software renderer once the 3D pass had run.
// Returns the index of the last level (for GL_TEXTURE_MAX_LEVEL).
int upload_mip_chain(const Image& image);

class GpuTextures {
  public:
    explicit GpuTextures(TextureLibrary& library) : library_(library) {}
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // The GL texture for a library name, made on first use; "" gives `fallback`.
    uint32_t get(std::string_view name, uint32_t fallback);
    uint32_t white();        // 1 × 1 opaque white: an untextured main slot
    uint32_t transparent();  // 1 × 1 clear: an empty overlay slot
    // Mip levels dropped (0 to 3); applied to every texture made so far and later.
    void set_limit(int limit);
    int limit() const { return limit_; }
    // Blending between two mip levels (trilinear) or the nearest level only; applied to every
    // texture made so far and later.
    void set_smooth_mips(bool on);
    bool smooth_mips() const { return smooth_; }

  private:
    uint32_t solid(uint32_t& slot, const uint8_t rgba[4]);

    TextureLibrary& library_;
    std::map<std::string, uint32_t, std::less<>> textures_;
    std::map<uint32_t, int> levels_;  // texture -> its mip levels
    uint32_t white_ = 0, transparent_ = 0;
    int limit_ = 0;
    bool smooth_ = true;
};

}  // namespace engine
