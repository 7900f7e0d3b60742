// SceneTarget: an offscreen colour and depth target the 3D picture is drawn into at a lower
// resolution than the screen, then stretched onto the screen with filtering, under whatever
// is drawn over it (the interface stays at the screen's own resolution).
#pragma once

#include <cstdint>

#include "engine/render/shader_program.h"

namespace engine {

class SceneTarget {
  public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes sure the target is width × height pixels (at least 1 × 1).
    void ensure(int width, int height);
    // The framebuffer to draw the 3D picture into.
    uint32_t framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Stretches the picture over the whole of the default framebuffer's back buffer,
    // screen_width × screen_height, and leaves that framebuffer bound with the viewport on it.
    // Changes the program, the vertex array and texture unit 0; depth test and culling off.
    void present(int screen_width, int screen_height);

  private:
    void release();

    uint32_t fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
    ShaderProgram stretch_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
