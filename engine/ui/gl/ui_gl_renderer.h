// UiGlRenderer: draws the interface over the 3D picture with OpenGL 3.3 through Dear ImGui's
// OpenGL 3 backend. The window calls render() each frame after the 3D pass, its context
// current; the glyph atlas is uploaded again whenever new text rebuilt it, and sprite images
// become textures the first time a sprite names them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/font_library.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/ui_painter.h"

struct ImGuiContext;

namespace engine {

class UiGlRenderer {
  public:
    // `fonts`: the engine's (Engine::fonts()); it must outlive the renderer.
    explicit UiGlRenderer(FontLibrary& fonts);
    // Frees the GL objects: the context must still be current.
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    // Creates the shader and buffers in the current GL context; false when it cannot.
    bool init();
    bool ready() const { return ready_; }

    // Draws `list` laid out for a `screen` (pixels the interface thinks in) on a framebuffer
    // of `framebuffer` pixels (larger on high-density screens).
    void render(const UiDrawList& list, glm::ivec2 screen, glm::ivec2 framebuffer);

    // Sprite images by name (SpriteLibrary's, made into textures here); unknown names draw
    // flat and are logged once.
    UiPainter& painter() { return painter_; }

  private:
    bool sprite_image(std::string_view name, UiPainter::SpriteImage& out);

    FontLibrary& fonts_;
    UiPainter painter_;
    SpriteLibrary sprites_;
    std::map<std::string, uint32_t, std::less<>> sprite_textures_;  // 0: no such image
    ImGuiContext* imgui_ = nullptr;
    uint64_t uploaded_atlas_ = 0;
    bool ready_ = false;
};

}  // namespace engine
