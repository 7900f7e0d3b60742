// UiPainter: turns a frame's UiDrawList into textured triangles (Dear ImGui draw data) for a
// GPU backend: rectangles, sprites with fills (looked up by name, unknown ones flat), text laid
// out with the glyph atlas. Needs no window, so its output can be checked headless.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/font_library.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_rect.h"

struct ImDrawData;

namespace engine {

class UiPainter {
  public:
    // Where a sprite's image lives: a backend texture handle and its part of the texture.
    struct SpriteImage {
        void* texture = nullptr;
        glm::vec2 uv_min{0, 0}, uv_max{1, 1};
        SpriteSlice slice;  // whole unless its corners are to keep their shape
    };
    using SpriteLookup = std::function<bool(std::string_view name, SpriteImage& out)>;

    // What the latest paint made, for checks and benchmarks.
    struct Vertex {
        glm::vec2 pos, uv;
        uint32_t rgba;  // 8 bits each, red lowest
    };
    struct DrawCall {
        UiRect clip;
        void* texture = nullptr;
        uint32_t first_index = 0, index_count = 0;
    };
    struct Stats {
        std::size_t commands = 0, vertices = 0, indices = 0, draw_calls = 0;
        std::size_t missing_glyphs = 0;  // characters drawn as the fallback glyph
    };

    explicit UiPainter(FontLibrary& fonts);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void set_sprite_lookup(SpriteLookup lookup) { lookup_ = std::move(lookup); }

    // Makes the triangles of `list` for a screen of `width` × `height` pixels, drawn on a
    // framebuffer `scale` times as large (2 on a high-density screen).
    void paint(const UiDrawList& list, int width, int height, glm::vec2 scale = {1, 1});
    ImDrawData* draw_data();
    const Stats& stats() const { return stats_; }
    std::vector<Vertex> vertices() const;
    std::vector<DrawCall> draw_calls() const;

  private:
    struct Impl;
    void sprite(const UiDrawCmd& c, uint32_t color);
    void nine_slice(const UiDrawCmd& c, const SpriteImage& img, uint32_t color);
    void text(const UiDrawCmd& c, uint32_t color);

    FontLibrary& fonts_;
    SpriteLookup lookup_;
    std::unique_ptr<Impl> impl_;
    Stats stats_;
};

}  // namespace engine
