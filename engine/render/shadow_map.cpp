// The depth texture compares in hardware: one bilinear lookup already gives a 2 × 2 soft edge.
// The static depth is copied with a same-format blit, which drivers turn into a plain copy.
#include "engine/render/shadow_map.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

namespace {

// A depth texture and a framebuffer drawing only into it.
void make_depth_target(int size, GLuint& texture, GLuint& fbo, bool sampled) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // With comparison switched on, linear filtering blends the results of the comparisons, not the
    // depths. The target that is not sampled is only read by the blit in restore().
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampled ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampled ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (sampled) {
        // Outside the map reads as "nothing in the way": lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float far[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
        // sampler2DShadow needs the comparison mode. A lookup gives 1 where the reference depth is
        // at most the stored one; the border's 1.0 passes for every reference up to 1.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment, so both colour buffers are switched off for the framebuffer
    // to be complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

}  // namespace

ShadowMap::~ShadowMap() {
    release();
}

void ShadowMap::release() {
    for (GLuint* fbo : {&fbo_, &static_fbo_})
        if (*fbo) glDeleteFramebuffers(1, fbo);
    for (GLuint* tex : {&depth_, &static_depth_})
        if (*tex) glDeleteTextures(1, tex);
    // Zeroed names make a second release() harmless, and size 0 makes the next ensure() build
    // anew.
    fbo_ = depth_ = static_fbo_ = static_depth_ = 0;
    size_ = 0;
}

void ShadowMap::ensure(int size) {
    // Clamped before the comparison: asking for 8192 again and again keeps the 4096 map instead of
    // remaking it.
    size = std::clamp(size, 256, 4096);
    if (size == size_) return;
    release();
    // Set after release(), which puts it back to 0.
    size_ = size;
    ++generation_;
    make_depth_target(size, depth_, fbo_, true);
    make_depth_target(size, static_depth_, static_fbo_, false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::begin_static_pass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, static_fbo_);
    glViewport(0, 0, size_, size_);
}

void ShadowMap::restore(int x, int y, int width, int height) const {
    // Clamping both edges rather than the width keeps the rest in place: x = -3 and width 10 copy
    // columns 0 to 6.
    const int x0 = std::clamp(x, 0, size_), y0 = std::clamp(y, 0, size_);
    const int x1 = std::clamp(x + width, 0, size_), y1 = std::clamp(y + height, 0, size_);
    if (x0 >= x1 || y0 >= y1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // The map is no longer bound after this, so begin_pass() has to come before the moving casters
    // are drawn.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::begin_pass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
}

}  // namespace engine
