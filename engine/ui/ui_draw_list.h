// UiDrawList: one frame of the interface as plain data (flat rectangles, filled sprites, text
// runs with font, size and colour, each clipped and ordered), filled by the widget and the
// immediate-mode passes, turned into triangles by the painter, read by tests headless.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/ui/ui_align.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class UiCmdKind : unsigned char { Rect, Sprite, Text };

// Drawing order, compared field by field: lower draws first (further back).
struct UiLayer {
    int band = 0;       // 0 retained widgets, 1 the immediate-mode pass over them
    int order = 0;      // widgets: the canvas's sort order; immediate mode: minus its depth
    int window = 0;     // immediate mode: 1 for windows, which stay above plain controls
    uint32_t root = 0;  // which area or window, in the order they come to the front
    friend auto operator<=>(const UiLayer&, const UiLayer&) = default;
};

struct UiTextStyle {
    std::string_view font;  // a font name; "" the default font
    float size = 16;        // pixels
    UiAlign align = UiAlign::UpperLeft;
    bool bold = false;
    bool wrap = false;  // break lines at the rectangle's width
};

struct UiDrawCmd {
    UiCmdKind kind = UiCmdKind::Rect;
    UiRect rect;          // pixels
    UiRect clip;          // pixels; nothing outside shows
    Color color;          // as given, components above 1 included (the painter saturates)
    bool dimmed = false;  // a disabled control: drawn at half opacity
    // Sprites.
    std::string sprite;
    SpriteFill fill;
    float scale = 1;  // screen pixels per reference pixel of the widget (sliced corners' limit)
    // Text runs.
    std::string text;  // UTF-8
    std::string font;
    float font_size = 16;  // pixels
    UiAlign align = UiAlign::UpperLeft;
    bool bold = false;
    bool wrap = false;
    // Order.
    UiLayer layer;
    uint32_t seq = 0;  // order of adding within the frame
};

class UiDrawList {
  public:
    // Empties the list for a new frame on a screen of `screen` (also the outermost clip).
    void clear(const UiRect& screen);

    // The layer and clip of what is added next.
    void set_layer(const UiLayer& layer) { layer_ = layer; }
    const UiLayer& layer() const { return layer_; }
    void set_clip(const UiRect& clip) { clip_ = clip; }
    const UiRect& clip() const { return clip_; }
    const UiRect& screen() const { return screen_; }

    // Each returns its command's index (stable for the frame) for later touches such as a
    // group's background whose size is known only once the group ends.
    std::size_t add_rect(const UiRect& r, Color color);
    std::size_t add_sprite(const UiRect& r, std::string_view sprite, Color color,
                           const SpriteFill& fill = {}, float scale = 1);
    std::size_t add_text(const UiRect& r, std::string_view text, const UiTextStyle& style,
                         Color color);

    std::size_t size() const { return size_; }
    const UiDrawCmd& operator[](std::size_t i) const { return cmds_[i]; }
    UiDrawCmd& at(std::size_t i) { return cmds_[i]; }

    // Puts the commands in drawing order (back to front); order() then lists their indices.
    void sort();
    const std::vector<uint32_t>& order() const { return order_; }

    // The texts of the text runs, in the order they were added.
    std::vector<std::string> texts() const;

  private:
    UiDrawCmd& next(UiCmdKind kind, const UiRect& r, Color color);

    // Commands beyond size_ are kept so that their strings keep their storage between frames.
    std::vector<UiDrawCmd> cmds_;
    std::size_t size_ = 0;
    std::vector<uint32_t> order_;
    UiLayer layer_;
    UiRect clip_, screen_;
};

}  // namespace engine
