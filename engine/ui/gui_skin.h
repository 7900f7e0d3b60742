// GuiSkin: the look of the immediate-mode interface: a default font and named styles
// ("label", "box", "button", "textfield", "window", "scrollview", "scrollbar" and any the game
// adds). Skins are data files (skins/NAME.json) that change the built-in look key by key.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/value.h"
#include "engine/ui/ui_align.h"

namespace engine {

// Space inside a style's rectangle around its content, pixels.
struct UiEdges {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

struct GuiStyle {
    std::string name;
    std::string font;     // a font name; "" the skin's
    float font_size = 0;  // pixels; 0 the skin's
    bool bold = false;
    Color text_color{1, 1, 1, 1};
    Color background{0, 0, 0, 0};         // alpha 0 draws no background
    Color hover_background{0, 0, 0, 0};   // buttons under the pointer
    Color active_background{0, 0, 0, 0};  // buttons held, text fields being edited
    std::string sprite;                   // background sprite; "" a flat colour
    UiAlign alignment = UiAlign::UpperLeft;
    UiEdges padding;
    bool word_wrap = false;
    float fixed_width = 0;  // pixels; 0 sizes to the content
    float fixed_height = 0;
};

// A button drawn on the "Button" sprite in `fill`, a shade lighter under the pointer and darker
// while held, its text bold and centred in `ink` at `font_size` pixels.
GuiStyle sprite_button_style(std::string name, Color fill, Color ink, float font_size);

class GuiSkin {
  public:
    // The built-in look: light text on dark translucent boxes.
    GuiSkin();

    std::string font;         // "" the default font
    float font_size = 16.0f;  // pixels

    // A style by name; an unknown name gives the "label" style (and logs the name once).
    const GuiStyle& style(std::string_view name) const;
    GuiStyle* find(std::string_view name);
    const GuiStyle* find(std::string_view name) const;
    // Adds a style or replaces the one of the same name.
    void set_style(GuiStyle style);
    const std::vector<GuiStyle>& styles() const { return styles_; }

    // What a style draws with: its own font and size, else the skin's.
    std::string_view font_of(const GuiStyle& s) const;
    float font_size_of(const GuiStyle& s) const;

    // Changes this skin by a skin file's content; false with the place and the reason.
    bool apply_json(const nlohmann::json& j, std::string& error);
    // A skin from a file: the built-in look changed by the file; nullptr with the reason.
    static std::unique_ptr<GuiSkin> from_file(const std::filesystem::path& file,
                                              std::string& error);

  private:
    std::vector<GuiStyle> styles_;
    mutable std::set<std::string, std::less<>> reported_;  // missing styles, logged once each
};

}  // namespace engine
