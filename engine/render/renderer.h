// Renderer: draws the engine's scene with OpenGL 3.3 core onto the screen's framebuffer (at a
// lower quality through a smaller offscreen picture): the sun's shadow map, static batches,
// moving renderers instanced, hemisphere light and fog. It owns every piece of GL state; a
// window (or a test) only provides the context.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/image.h"

namespace engine {

class Engine;
class TextureLibrary;

// What the latest frame cost in GL work.
struct RenderStats {
    int draw_calls = 0;         // main pass, static and instanced together
    int shadow_draw_calls = 0;  // the shadow pass
    int static_shadow_draws = 0;  // 1 when the static casters' depth was drawn anew
    int static_batches = 0;     // built batches (drawn or not)
    int triangles = 0;          // main pass
    int instances = 0;          // moving renderers drawn in the main pass
    int occluded = 0;  // batches, their members and moving renderers skipped behind walls
    bool shadows = false;       // a shadow map was drawn
    // Fragments the lit pass shaded (passed the depth test): overdraw is this over the
    // pixels. Counted only while count_fragments is on, as the count waits for the frame.
    int64_t fragments = 0;
    int64_t pixels = 0;  // of the 3D picture: the screen's at a render scale of 1
};

class Renderer {
  public:
    // Needs a current OpenGL 3.3 (or later) core context; throws std::runtime_error when the
    // plainest shader does not build (a variant that does not later is drawn plainer).
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of width × height pixels. Reads the quality settings every call.
    void render(int width, int height);
    // The frame just drawn (the back buffer, before the swap), rows from the top.
    Image read_pixels(int width, int height) const;

    const RenderStats& stats() const;
    // For benchmarks: fill RenderStats::fragments from now on (each frame waits for the GL).
    void count_fragments(bool on);
    // Skipping what the static boxes' big faces hide (on by default); the picture is the same
    // either way.
    void set_occlusion_culling(bool on);
    // Drawing each part with the least shader that draws it the same (on by default): no fog
    // or shadow fade where they cannot reach, no shadow lookup where the sun cannot. Off, every
    // draw pays for them; the picture is the same either way.
    void set_shader_variants(bool on);
    // Lit shader programs built so far: the plainest at construction, each other variant at
    // the first draw that needs it.
    int programs_built() const;
    TextureLibrary& textures();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
