// Uploading generated textures with their mip chains.
#include "engine/render/gpu_textures.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/texture_library.h"

namespace engine {

namespace {

// Turns library images into GL textures on first request and keeps them by name until destruction.
// A new texture gets its whole mip chain, then the current filter and level limit; later changes
// to those settings walk the recorded textures and alter parameters without uploading again.
// Creating or changing textures rebinds the active unit's 2D texture, so callers must bind what
// they need afterwards.
GLint min_filter(bool smooth) {
    return smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

// The base level is held to the last one that exists: with limit 3, a chain of 2 levels starts at
// level 1.
void apply_limit(GLuint tex, int levels, int limit) {
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::min(limit, levels - 1));
}

}  // namespace

int upload_mip_chain(const Image& image) {
    // Rows are packed without gaps, so unpack settings left by another upload must not apply.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    Image level = image;
    int n = 0;
    for (;; ++n) {
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
        // Both sides must reach 1: 4 x 2 goes to 2 x 1, then 1 x 1, and the result is 2.
        if (level.width <= 1 && level.height <= 1) break;
        level = downsampled(level);
    }
    return n;
}

GpuTextures::~GpuTextures() {
    for (auto& [name, tex] : textures_)
        glDeleteTextures(1, &tex);
    if (white_) glDeleteTextures(1, &white_);
    if (transparent_) glDeleteTextures(1, &transparent_);
}

uint32_t GpuTextures::get(std::string_view name, uint32_t fallback) {
    if (name.empty()) return fallback;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    const int n = upload_mip_chain(library_.get(name));
    // GL wants the last level's index here, while levels_ and apply_limit take the count, one
    // more.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, n);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter(smooth_));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    apply_limit(tex, n + 1, limit_);
    textures_.emplace(std::string(name), tex);
    levels_[tex] = n + 1;
    return tex;
}

// A nonzero slot is the cache. These textures are not entered in levels_, so the limit and the
// filter switch pass them by.
uint32_t GpuTextures::solid(uint32_t& slot, const uint8_t rgba[4]) {
    if (slot) return slot;
    glGenTextures(1, &slot);
    glBindTexture(GL_TEXTURE_2D, slot);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return slot;
}

uint32_t GpuTextures::white() {
    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    return solid(white_, kWhite);
}

uint32_t GpuTextures::transparent() {
    static constexpr uint8_t kClear[4] = {0, 0, 0, 0};
    return solid(transparent_, kClear);
}

void GpuTextures::set_limit(int limit) {
    // Clamping comes before the comparison, so asking for 7 while at 3 changes nothing.
    limit = std::clamp(limit, 0, 3);
    if (limit == limit_) return;
    limit_ = limit;
    for (auto& [tex, levels] : levels_)
        apply_limit(tex, levels, limit_);
}

void GpuTextures::set_smooth_mips(bool on) {
    if (on == smooth_) return;
    smooth_ = on;
    for (auto& [tex, levels] : levels_) {
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter(smooth_));
    }
}

}  // namespace engine
