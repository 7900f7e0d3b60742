// The immediate-mode interface for on_gui: areas, groups, spaces, boxes, labels, buttons, text
// fields, scroll views and windows, in a skin's styles with tint, enabled state and depth.
// Lengths are screen pixels; outside the engine's interface pass every call does nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/value.h"
#include "engine/ui/gui_skin.h"
#include "engine/ui/ui_rect.h"

namespace engine::gui {

// Fixed sizes of a control in a layout, pixels; below 0 the control sizes itself.
struct Size {
    float width = -1, height = -1;
};
inline Size width(float w) {
    return {w, -1};
}
inline Size height(float h) {
    return {-1, h};
}
inline Size size(float w, float h) {
    return {w, h};
}

// ---- The screen and the state of the pass (reset before each component's on_gui) ----------
int screen_width();  // pixels
int screen_height();
// The skin styles come from; nullptr the built-in one.
void set_skin(GuiSkin* skin);
GuiSkin& skin();
// Multiplies every colour drawn after it, passed on as given (components above 1 included).
void set_color(Color tint);
Color color();
// Controls drawn while false are dimmed and do not react.
void set_enabled(bool on);
bool enabled();
// Lower depths draw above higher ones (and take the pointer first).
void set_depth(int depth);
int depth();
// Whether a control changed a value (a text field edited, a button pressed) in this on_gui.
bool changed();
void set_changed(bool on);

// ---- Layout -------------------------------------------------------------------------------
// An area: a rectangle (relative to the enclosing area or window, else the screen) that lays
// out its content top to bottom; with a style, drawn in it and padded by it.
void begin_area(const UiRect& r, std::string_view style = {});
void end_area();
// Groups lay out left to right or top to bottom; they take the width left to them. With a
// style ("box"), drawn behind their content and padded by it.
void begin_horizontal(std::string_view style = {}, Size size = {});
void end_horizontal();
void begin_vertical(std::string_view style = {}, Size size = {});
void end_vertical();
// Empty space along the group's direction: fixed pixels, or all that the group has left
// (shared among its flexible spaces; settles on the frame after the content changes).
void space(float pixels);
void flexible_space();

// ---- Controls in the layout (style "" uses the control's own: "label", "box"...) -----------
void label(std::string_view text, Size size = {}, std::string_view style = {});
void label(std::string_view text, const GuiStyle& style, Size size = {});
void box(std::string_view text, Size size = {}, std::string_view style = {});
// True in the pass in which a tap on it ends (released over it).
bool button(std::string_view text, Size size = {}, std::string_view style = {});
bool button(std::string_view text, const GuiStyle& style, Size size = {});
// Edits `text` in place; true when this pass changed it. max_chars < 0: no limit (counted
// in characters, not bytes). Without a fixed width it takes the room its group has left.
bool text_field(std::string& text, Size size = {}, int max_chars = -1, std::string_view style = {});
// A scrolled region; returns the scroll position (pixels) to pass in next time. Without a
// fixed size it takes the room left.
glm::vec2 begin_scroll_view(glm::vec2 scroll, Size size = {}, bool always_vertical = false);
void end_scroll_view();

// ---- Controls at a rectangle (relative to the enclosing area or window, else the screen) ---
void label(const UiRect& r, std::string_view text, std::string_view style = {});
void label(const UiRect& r, std::string_view text, const GuiStyle& style);
void box(const UiRect& r, std::string_view text, std::string_view style = {});
bool button(const UiRect& r, std::string_view text, std::string_view style = {});
bool button(const UiRect& r, std::string_view text, const GuiStyle& style);
// An image stretched over the rectangle, tinted by the colour.
void sprite(const UiRect& r, std::string_view sprite_name);

// ---- Windows ------------------------------------------------------------------------------
// A window with an id and a title at a screen rectangle, drawn over the plain controls; `draw`
// fills it (laid out top to bottom, rectangles relative to the window) and gets the id.
UiRect window(int id, const UiRect& r, const std::function<void(int id)>& draw,
              std::string_view title = {}, std::string_view style = {});
// Puts the window with this id above the other windows.
void focus_window(int id);

}  // namespace engine::gui
